#!/usr/bin/env python3
"""Measures the campaign player's known solutions and writes what they catch.

    campaign_layouts.py RINGFORGE [--seeds N] [--hero ID] [--check]

For every hero file assets/Campaign/<hero>.json (a list of layouts, each with
its parts as the furnace saves them and its upgrade levels) runs
`RINGFORGE --simulate HERO --layout ... --upgrades ... --seed S` for seeds
1..N (default 50; a Release build is fast) and sets the layout's "expect" to
what it catches on nine seeds in ten in each kind of light (the tenth
percentile). The campaign takes a layout as meeting a request when its expect
covers it, so a layout it relies on passes at least nine seeds in ten.
Prints each layout's cost, median, expect and the share of seeds that meet
the hero's first request. --check writes nothing and exits 1 when a stored
expect is above the measured one.
"""
import argparse
import concurrent.futures as cf
import csv
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
KINDS = ("Normal", "FengMo", "TuLong")


def table(name):
    with open(os.path.join(ROOT, "assets", "Cfg", name + ".csv"), newline="", encoding="utf-8-sig") as f:
        return list(csv.DictReader(f))


def run(exe, hero, layout_file, upgrades, seed):
    out = subprocess.run([exe, "--simulate", hero, "--layout", layout_file, "--upgrades",
                          ",".join(str(u) for u in upgrades), "--seed", str(seed)],
                         capture_output=True, text=True, check=True).stdout
    caught = json.loads(out.splitlines()[0])["caught"]
    return [caught[k] for k in KINDS]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("ringforge")
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--hero")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--workers", type=int, default=5)
    a = ap.parse_args()
    price = {r["id"]: int(r["price"]) for r in table("model")}
    heroes = {r["id"]: r for r in table("hero")}
    bad = 0
    with cf.ThreadPoolExecutor(a.workers) as pool, tempfile.TemporaryDirectory() as tmp:
        for hero in heroes:
            if a.hero and hero != a.hero:
                continue
            path = os.path.join(ROOT, "assets", "Campaign", hero + ".json")
            if not os.path.exists(path):
                continue
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            ask = [int(heroes[hero]["RequestML"]), int(heroes[hero]["RequestFML"]), int(heroes[hero]["RequestLML"])]
            for i, l in enumerate(doc["layouts"]):
                lf = os.path.join(tmp, "%s_%d.json" % (hero, i))
                with open(lf, "w") as f:
                    json.dump(l["parts"], f)
                ups = l.get("upgrades", [0, 0, 0])
                res = list(pool.map(lambda s: run(a.ringforge, hero, lf, ups, s), range(1, a.seeds + 1)))
                per = [sorted(r[k] for r in res) for k in range(3)]
                p10 = [per[k][len(res) // 10] for k in range(3)]
                med = [per[k][len(res) // 2] for k in range(3)]
                top = [per[k][-1] for k in range(3)]
                meets = sum(all(r[k] >= ask[k] for k in range(3)) for r in res) / len(res)
                cost = sum(price[p["id"]] for p in l["parts"]) + sum(ups)
                print("%-9s %-14s cost %3d  median %-16s expect %-16s top %-16s first request %s met %3.0f%%" %
                      (hero, l["name"], cost, med, p10, top, ask, 100 * meets))
                if a.check:
                    if any(l.get("expect", [0, 0, 0])[k] > p10[k] for k in range(3)):
                        print("  stored expect %s is above the measured %s" % (l.get("expect"), p10))
                        bad = 1
                else:
                    l["expect"] = p10
            if not a.check:
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(doc, f, indent=1)
                    f.write("\n")
    return bad


if __name__ == "__main__":
    sys.exit(main())
