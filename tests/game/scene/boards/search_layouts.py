#!/usr/bin/env python3
"""Searches a reference layout of bought parts for a hero's board.

    search_layouts.py RINGFORGE HERO [--minutes M] [--start FILE] [--out FILE]
                      [--seeds N] [--max-parts K] [--workers W] [--parts ids]

Runs `RINGFORGE --simulate HERO --layout ... --seed ...` (a Release build is
fast) on candidate layouts and climbs towards one that catches the hero's
first request (assets/Cfg/hero.csv) in every kind with room to spare, under
the playability check's seed 7 and under most other seeds too, so that the
board is solvable for a player and not by one lucky roll of the splitters.
Candidates keep clear of the board's walls and fixed parts (read from
game/scene/boards/FurnaceBoards.cpp) and of each other. The best layout is
written as the furnace saves it (a JSON array of id, pos, perfab, uuid).
"""
import argparse
import concurrent.futures as cf
import csv
import json
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
HALF_W, HALF_H = 3.5, 5.5
PART_R = 0.35
LENS_HALF = (0.5, 0.125)
CATALOGUE = ["jieshou", "fenlie", "jiasu", "tj_jq", "tj_fenmo", "tj_tulong"]
PRICE = {"jieshou": 1, "fenlie": 2, "jiasu": 2, "tj_jq": 3, "tj_fenmo": 4, "tj_tulong": 4}
CHECK_SEED = 7
NUM = r"(-?\d+(?:\.\d+)?)f?"


# --- geometry: every shape as a capsule (segment a-b grown by r) -------------

def capsule_of_box(cx, cy, w, h, deg):
    a = math.radians(deg)
    ux, uy = math.cos(a), math.sin(a)
    if h > w:  # the long side along the box's own y
        ux, uy, w, h = -uy, ux, h, w
    half = max(0.0, w / 2 - h / 2)
    return ((cx - ux * half, cy - uy * half), (cx + ux * half, cy + uy * half), h / 2)


def part_capsule(pid, x, y, deg=0.0):
    if pid.startswith("tj_") or pid == "YongGan":
        return capsule_of_box(x, y, 1.0, 0.25, deg)
    return ((x, y), (x, y), PART_R)


def seg_dist(p1, q1, p2, q2):
    def clamp(v):
        return max(0.0, min(1.0, v))

    d1 = (q1[0] - p1[0], q1[1] - p1[1])
    d2 = (q2[0] - p2[0], q2[1] - p2[1])
    r = (p1[0] - p2[0], p1[1] - p2[1])
    a = d1[0] ** 2 + d1[1] ** 2
    e = d2[0] ** 2 + d2[1] ** 2
    f = d2[0] * r[0] + d2[1] * r[1]
    if a < 1e-12 and e < 1e-12:
        return math.hypot(*r)
    if a < 1e-12:
        s, t = 0.0, clamp(f / e)
    else:
        c = d1[0] * r[0] + d1[1] * r[1]
        if e < 1e-12:
            s, t = clamp(-c / a), 0.0
        else:
            b = d1[0] * d2[0] + d1[1] * d2[1]
            den = a * e - b * b
            s = clamp((b * f - c * e) / den) if den > 1e-12 else 0.0
            t = (b * s + f) / e
            if t < 0:
                s, t = clamp(-c / a), 0.0
            elif t > 1:
                s, t = clamp((b - c) / a), 1.0
    c1 = (p1[0] + d1[0] * s, p1[1] + d1[1] * s)
    c2 = (p2[0] + d2[0] * t, p2[1] + d2[1] * t)
    return math.hypot(c1[0] - c2[0], c1[1] - c2[1])


def gap(c1, c2):
    return seg_dist(c1[0], c1[1], c2[0], c2[1]) - c1[2] - c2[2]


# --- the board and the request -----------------------------------------------

def read_board(hero):
    src = open(os.path.join(ROOT, "game", "scene", "boards", "FurnaceBoards.cpp")).read()
    m = re.search(r'b\.push_back\(\s*\{"%s",(.*?)\}\);' % re.escape(hero), src, re.S)
    if not m:
        sys.exit("no board for " + hero)
    body = m.group(1)
    lm = re.match(r"\s*\{%s, %s\},\s*%s," % (NUM, NUM, NUM), body)
    launcher = (float(lm.group(1)), float(lm.group(2)))
    shapes = [((launcher[0], launcher[1]), (launcher[0], launcher[1]), 0.5)]
    for w in re.finditer(r"\{\{%s, %s\}, \{%s, %s\}, %s\}" % (NUM, NUM, NUM, NUM, NUM), body):
        cx, cy, sx, sy, ang = map(float, w.groups())
        shapes.append(capsule_of_box(cx, cy, sx, sy, ang))
    for p in re.finditer(r"\{k(\w+), \{%s, %s\}, %s\}" % (NUM, NUM, NUM), body):
        kind, x, y, ang = p.group(1), float(p.group(2)), float(p.group(3)), float(p.group(4))
        if kind == "Mover":
            continue  # the moving receiver wanders over everything
        bar = kind == "YongGan" or kind.startswith("Tj")
        shapes.append(part_capsule("YongGan" if bar else kind, x, y, ang))
    return shapes


def read_request(hero):
    with open(os.path.join(ROOT, "assets", "Cfg", "hero.csv"), newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["id"] == hero:
                return {"Normal": int(row["RequestML"]), "FengMo": int(row["RequestFML"]),
                        "TuLong": int(row["RequestLML"])}
    sys.exit("no hero " + hero)


# --- layouts -------------------------------------------------------------------

def fits(layout, fixed, margin=0.08):
    caps = []
    for pid, x, y in layout:
        c = part_capsule(pid, x, y)
        ext = (LENS_HALF[0], LENS_HALF[1]) if pid.startswith("tj_") else (PART_R, PART_R)
        if abs(x) + ext[0] > HALF_W - 0.02 or abs(y) + ext[1] > HALF_H - 0.02:
            return False
        if any(gap(c, o) < margin for o in fixed) or any(gap(c, o) < margin for o in caps):
            return False
        caps.append(c)
    return True


def to_json(hero, layout):
    out = []
    for i, (pid, x, y) in enumerate(layout):
        out.append({"id": pid, "pos": [round(x, 2), round(y, 2), 0.0], "perfab": "Prefabs/Model/" + pid,
                    "uuid": str(uuid.uuid5(uuid.NAMESPACE_URL, "ringforge/%s/%d/%s" % (hero, i, pid)))})
    return json.dumps(out, indent=1) + "\n"


def from_json(text):
    return [(e["id"], float(e["pos"][0]), float(e["pos"][1])) for e in json.loads(text)]


class Runner:
    def __init__(self, exe, hero, workers):
        self.exe, self.hero = exe, hero
        self.pool = cf.ThreadPoolExecutor(workers)
        self.tmp = tempfile.mkdtemp(prefix="layout-search-")
        self.cache = {}

    def run(self, layout, seed):
        key = (tuple((p, round(x, 2), round(y, 2)) for p, x, y in layout), seed)
        if key in self.cache:
            return self.cache[key]
        path = os.path.join(self.tmp, "%d-%d.json" % (os.getpid(), random.getrandbits(48)))
        with open(path, "w") as f:
            f.write(to_json(self.hero, layout))
        res = subprocess.run([self.exe, "--simulate", self.hero, "--layout", path, "--seed", str(seed)],
                             capture_output=True, text=True, cwd=ROOT)
        os.unlink(path)
        if res.returncode != 0:
            raise RuntimeError(res.stderr)
        caught = json.loads(res.stdout.strip().splitlines()[-1])["caught"]
        self.cache[key] = caught
        return caught

    def many(self, jobs):
        return list(self.pool.map(lambda j: self.run(*j), jobs))


def ratio(caught, need):
    r = [caught[k] / v for k, v in need.items() if v > 0]
    return min(min(r), 3.0) if r else 3.0


def score(runner, layout, need, seeds):
    """(objective, ratio at the check's seed, ratios at the other seeds)."""
    rounded = [(p, round(x, 2), round(y, 2)) for p, x, y in layout]
    first = ratio(runner.run(rounded, CHECK_SEED), need)
    if first < 0.8:
        return first - 1.0, first, []
    others = [ratio(c, need) for c in runner.many([(rounded, s) for s in seeds])]
    others.sort()
    passing = sum(1 for r in others if r >= 1.0) / len(others)
    # The check's seed with room to spare, then the worse half of the other seeds.
    lower = sum(others[: max(1, len(others) // 2)]) / max(1, len(others) // 2)
    price = sum(PRICE[p] for p, _, _ in layout)
    obj = min(first, 1.25) + 0.6 * min(lower, 1.25) + 0.6 * passing - 0.004 * price
    return obj, first, others


def mutate(layout, fixed, parts, max_parts, rng):
    for _ in range(200):
        new = list(layout)
        move = rng.random()
        if move < 0.55 and new:
            i = rng.randrange(len(new))
            s = rng.choice([0.08, 0.25, 0.7])
            p, x, y = new[i]
            new[i] = (p, x + rng.gauss(0, s), y + rng.gauss(0, s))
        elif move < 0.7 and new:
            i = rng.randrange(len(new))
            new[i] = (rng.choice(parts), new[i][1], new[i][2])
        elif move < 0.85 and len(new) < max_parts:
            new.append((rng.choice(parts), rng.uniform(-3, 3), rng.uniform(-5, 5)))
        elif len(new) > 1:
            del new[rng.randrange(len(new))]
        else:
            continue
        if fits(new, fixed):
            return new
    return layout


def repair(layout, fixed, rng):
    """The layout with every part that overlaps something moved to the nearest free spot found."""
    out = []
    for pid, x, y in layout:
        spread = 0.05
        cand = (pid, x, y)
        while not fits(out + [cand], fixed):
            cand = (pid, max(-3.1, min(3.1, x + rng.gauss(0, spread))), max(-5.1, min(5.1, y + rng.gauss(0, spread))))
            spread = min(3.0, spread * 1.05)
        out.append(cand)
    return out


def random_layout(fixed, parts, n, rng):
    while True:
        lay = [(rng.choice(parts), rng.uniform(-3, 3), rng.uniform(-5, 5)) for _ in range(n)]
        if fits(lay, fixed):
            return lay


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("ringforge")
    ap.add_argument("hero")
    ap.add_argument("--minutes", type=float, default=5)
    ap.add_argument("--start")
    ap.add_argument("--out")
    ap.add_argument("--seeds", type=int, default=8, help="other seeds tried besides the check's")
    ap.add_argument("--max-parts", type=int, default=8)
    ap.add_argument("--workers", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--parts", default=",".join(CATALOGUE))
    ap.add_argument("--rng", type=int, default=1)
    a = ap.parse_args()

    rng = random.Random(a.rng)
    need = read_request(a.hero)
    fixed = read_board(a.hero)
    parts = a.parts.split(",")
    seeds = [s for s in range(1, a.seeds + 2) if s != CHECK_SEED][: a.seeds]
    runner = Runner(os.path.abspath(a.ringforge), a.hero, a.workers)
    bare = runner.run([], CHECK_SEED)
    print("request", need, "bare board", bare, flush=True)

    starts = []
    if a.start and os.path.exists(a.start):
        starts.append(repair(from_json(open(a.start).read()), fixed, rng))
    while len(starts) < 6:
        starts.append(random_layout(fixed, parts, rng.randint(3, a.max_parts), rng))
    scored = [(score(runner, s, need, seeds), s) for s in starts]
    scored.sort(key=lambda t: -t[0][0])
    best = scored[0]
    cur = best
    deadline = time.time() + 60 * a.minutes
    stall = 0
    while time.time() < deadline:
        # A batch of neighbours judged at the check's seed in parallel, then the best few fully.
        batch = [mutate(cur[1], fixed, parts, a.max_parts, rng) for _ in range(a.workers)]
        firsts = runner.many([([(p, round(x, 2), round(y, 2)) for p, x, y in b], CHECK_SEED) for b in batch])
        ranked = sorted(zip(firsts, batch), key=lambda t: -ratio(t[0], need))[:3]
        improved = False
        for _, cand in ranked:
            sc = score(runner, cand, need, seeds)
            if sc[0] > cur[0][0]:
                cur, improved = (sc, cand), True
        stall = 0 if improved else stall + 1
        if cur[0][0] > best[0][0]:
            best = cur
            print("%.3f  check %.2f  others %s  parts %d" % (best[0][0], best[0][1],
                  " ".join("%.2f" % r for r in best[0][2]), len(best[1])), flush=True)
        if stall > 25:  # restart from the best with a shake, or afresh
            cur = (score(runner, best[1], need, seeds), best[1]) if rng.random() < 0.7 else \
                (lambda s: (score(runner, s, need, seeds), s))(random_layout(fixed, parts, rng.randint(3, a.max_parts), rng))
            stall = 0
    lay = [(p, round(x, 2), round(y, 2)) for p, x, y in best[1]]
    result = runner.run(lay, CHECK_SEED)
    print("best", json.dumps(result), "objective %.3f" % best[0][0], flush=True)
    text = to_json(a.hero, lay)
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
