#!/usr/bin/env bash
# Plays the game's page in Debian's headless Chromium (scripts/web/browse.mjs)
# on one browser profile, three loads in a row:
#   1. scripts/mission.rf in Chinese on a fresh save, to the sale;
#   2. scripts/returning.rf after a reload: no consent asked again, and the
#      gold and the ring sold must be those the first load saved;
#   3. scripts/tour.rf in English: the roster, the editor and a furnace run;
# then the desktop build (when there is one) plays the same mission on the
# same seed and must reach the same settlement and save.
# Keeps screenshots of the page (zh_*.png, en_*.png) and the game's own
# (game/) in build-web/shots, and prints the page's figures: when it was
# playable, the furnace's frame rate, the download.
# Usage: scripts/web/check.sh [BUILD_WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
WEB="$(realpath -m "${1:-build-web}")"
PAGE="$WEB/page"
[[ -f "$PAGE/ringforge.wasm" ]] || { echo "no page in $PAGE: build it with ./web --build-only" >&2; exit 1; }
command -v chromium >/dev/null || { echo "chromium is missing: ./web --check installs it" >&2; exit 1; }

SHOTS="$WEB/shots"
rm -rf "$SHOTS"
mkdir -p "$SHOTS/game"
LOG="$WEB/check.log"

# A local server on a free port.
python3 -u -m http.server 0 --bind 127.0.0.1 -d "$PAGE" >"$WEB/server.log" 2>&1 &
server=$!
profile="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$profile"' EXIT
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$WEB/server.log" | head -n1)"
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || { echo "the local server did not start:" >&2; cat "$WEB/server.log" >&2; exit 1; }
base="http://127.0.0.1:$port"

status=0
node scripts/web/browse.mjs --prefix "ringforge: " --timeout 150 --profile "$profile" \
  --url "$base/?script=mission&seed=3&lang=zh-CN" \
  --next "$base/?script=returning&seed=3&lang=zh-CN $base/?script=tour&seed=3&lang=en" \
  --shot-dir "$SHOTS" --pull "/shots:$SHOTS/game" \
  --shots-on "2:screenshot 21_heroes_again@0=zh_roster;1:screenshot 07_editor_part@0=zh_editor;1:screenshot 08_running@0=zh_running;1:screenshot 09_settlement@0=zh_settlement;3:screenshot 30_roster@0=en_roster;3:screenshot 32_editor@0=en_editor;3:screenshot 33_running@0=en_running" \
  --fps-on "Editor-->Run-->Running@5" >"$LOG" 2>&1 || status=$?
grep -E '^(load [0-9]|fps:|page screenshot|pulled|\[exception\])' "$LOG" || true

# A browser without WebAssembly, and one without storage: the page says so.
for case in "en|delete window.WebAssembly;|ringforge: failed: no WebAssembly|en_no_webassembly" \
            "zh-CN|Object.defineProperty(window, 'indexedDB', { value: undefined });|ringforge: no storage|zh_no_storage"; do
  IFS='|' read -r lang js until name <<<"$case"
  p2="$(mktemp -d)"
  if node scripts/web/browse.mjs --url "$base/?lang=$lang" --profile "$p2" --timeout 20 --init-script "$js" \
       --until "$until" --shot "$SHOTS/$name.png" >>"$LOG" 2>&1; then
    echo "$name: the page says so ($name.png)"
  else
    echo "$name: the page did not end with \"$until\"" >&2
    status=1
  fi
  rm -rf "$p2"
done

# What the mission saved must be what the returning player finds.
python3 - "$SHOTS/game/after.json" "$SHOTS/game/returning.json" <<'PY' || status=1
import json, sys
try:
    before, after = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
except OSError as e:
    sys.exit(f"progress after the reload: {e}")
gold = "UIRoot/UICtrl_ResGold/txtCount"
ring = next((k for k in before["labels"] if k.endswith("UIItem_Hero[0]/ring/txtName")), None)
problems = []
if before["bag"].get("Gold", 0) <= 0:
    problems.append("the mission earned no gold")
if not ring or not before["labels"][ring]:
    problems.append("the mission left the first hero without a ring")
for what, b, a in (("gold", before["labels"].get(gold), after["labels"].get(gold)),
                   ("ring", before["labels"].get(ring), after["labels"].get(ring)),
                   # (OldPlayer counts the game's starts)
                   ("bag", {k: v for k, v in before["bag"].items() if k != "OldPlayer"},
                    {k: v for k, v in after["bag"].items() if k != "OldPlayer"}),
                   ("rings", before["db"].get("RingService"), after["db"].get("RingService"))):
    if b != a:
        problems.append(f"{what} before the reload {b!r}, after it {a!r}")
if problems:
    sys.exit("progress after the reload: " + "; ".join(problems))
print(f"progress after the reload: gold {after['labels'].get(gold)}, ring {after['labels'].get(ring)!r}: kept")
PY

# One furnace truth: the desktop game plays the same mission on the same seed
# to the same settlement (when there is a desktop build to play it with).
native=build/app/ringforge
if [[ -x $native ]]; then
  nd="$(mktemp -d)"
  if LANGUAGE=zh_CN SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$native" --headless --script scripts/mission.rf \
       --seed 3 --out "$nd/shots" --data-dir "$nd/data" >"$WEB/desktop-mission.log" 2>&1; then
    python3 - "$SHOTS/game" "$nd/shots" <<'PY' || status=1
import json, sys
web, desk = sys.argv[1:3]

def same_form(dump):
    # A ring's id is a fresh random one in every game: rings compare by what they hold.
    db = dump.get("db")
    if isinstance(db, dict) and isinstance(db.get("RingService"), dict):
        rings = db["RingService"]
        db["hero2Ring"] = {h: {k: v for k, v in rings.get(r, {}).items() if k != "id"}
                           for h, r in db.get("hero2Ring", {}).items()}
        db["RingService"] = sorted(json.dumps({k: v for k, v in r.items() if k != "id"}, sort_keys=True)
                                   for r in rings.values())
    return dump

for dump, keys in (("settlement", ("furnace", "bag")), ("after", ("bag", "db"))):
    try:
        a = same_form(json.load(open(f"{web}/{dump}.json", encoding="utf-8")))
        b = same_form(json.load(open(f"{desk}/{dump}.json", encoding="utf-8")))
    except OSError as e:
        sys.exit(f"the desktop's mission: {e}")
    for k in keys:
        if a.get(k) != b.get(k):
            sys.exit(f"the browser's {dump} differs from the desktop's in {k!r}:\n  {a.get(k)!r}\n  {b.get(k)!r}")
print("the desktop's mission on the same seed: the same settlement and the same save as the browser's")
PY
  else
    echo "the desktop's mission failed (see $WEB/desktop-mission.log)" >&2
    status=1
  fi
  rm -rf "$nd"
else
  echo "skipped the desktop comparison: no desktop build ($native; ./test makes one)"
fi

# The figures: when the returning player's welcome screen opened after the
# page was opened, the furnace's frame rate, the download (gzip -9).
awk '/^load 1:/ { second = 1 } second && /UI_Welcome\/Open/ { sub(/^\[/, ""); sub(/s .*/, ""); print "playable after " $0 " s (the welcome screen of a returning player)"; exit }' "$LOG"
size=0
for f in "$PAGE"/index.html "$PAGE"/page.js "$PAGE"/texts.js "$PAGE"/ringforge.js "$PAGE"/ringforge.wasm "$PAGE"/ringforge.data; do
  size=$((size + $(gzip -9 -c "$f" | wc -c)))
done
echo "download: $(awk -v b="$size" 'BEGIN { printf "%.1f MB", b / 1e6 }') compressed (gzip -9)"
if [[ $status -eq 0 ]]; then
  echo "The page played in headless Chromium; screenshots: $SHOTS (the whole log: $LOG)"
else
  echo "The page failed in headless Chromium (the whole log: $LOG)" >&2
  grep -E 'ringforge: |failed|exception' "$LOG" | tail -n 20 >&2 || true
fi
exit "$status"
