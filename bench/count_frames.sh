#!/usr/bin/env bash
# Counts the instructions of one settled furnace frame, for the game frame,
# the game frame undrawn and the bare Box2D world, at each N given (default
# 1000 2000), with a counting profiler instead of a clock: a shared machine's
# load does not touch the counts.
#
# Each series runs twice, warmed up for FROM and for TO frames; the difference
# of the two runs' counts over TO - FROM frames is what a frame costs once the
# scene is set up and the atoms have left their starting grid (the first
# frames cost more, the bare world's most of all: making its bodies and its
# first contacts).
#
#   bench/count_frames.sh [BENCH_BINARY] [N ...]
#   FROM=360 TO=600 bench/count_frames.sh build-bench/bench/furnace_bench 1000
set -euo pipefail

bin=${1:-build-bench/bench/furnace_bench}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 2000)
from=${FROM:-360}
to=${TO:-600}

command -v valgrind >/dev/null || { echo "count_frames: valgrind is missing (apt-get install valgrind)" >&2; exit 1; }
[ -x "$bin" ] || { echo "count_frames: no benchmark at $bin (build the furnace_bench target first)" >&2; exit 1; }
[ "$to" -gt "$from" ] || { echo "count_frames: TO ($to) must be more than FROM ($from)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Counts a series' whole run, warmed up for $3 frames: the benchmark's own
# function, inclusive, which holds the warm-up, one timed frame and the
# scene's making and unmaking, the same in both runs.
count() {
    local series=$1 n=$2 warm=$3 file="$out/$1_$2_$3.out"
    RINGFORGE_BENCH_WARM=$warm valgrind --tool=callgrind --callgrind-out-file="$file" "$bin" \
        --benchmark_filter="^$series/$n\$" --benchmark_min_time=0.001 >/dev/null 2>&1
    # The pattern's parenthesis keeps BM_GameFrame from matching BM_GameFrameUndrawn.
    callgrind_annotate --inclusive=yes "$file" 2>/dev/null |
        awk -v fn="$series(" '!done && index($0, fn) { gsub(",", "", $1); print $1; done = 1 }'
}

# All runs at once: they are independent, and each uses one core.
declare -A pid
for n in "${sizes[@]}"; do
    for s in BM_BareWorldFrame BM_GameFrame BM_GameFrameUndrawn; do
        for w in "$from" "$to"; do
            (count "$s" "$n" "$w" >"$out/$s.$n.$w") &
            pid[$s.$n.$w]=$!
        done
    done
done
for k in "${!pid[@]}"; do wait "${pid[$k]}"; done

printf '%6s  %14s  %14s  %14s  %10s  %10s\n' atoms "bare (M/frame)" "game (M/frame)" "undrawn (M)" "game/bare" "undrawn/bare"
for n in "${sizes[@]}"; do
    per() {
        local a b
        a=$(cat "$out/$1.$n.$from")
        b=$(cat "$out/$1.$n.$to")
        [ -n "$a" ] && [ -n "$b" ] || return 1
        awk -v a="$a" -v b="$b" -v f="$from" -v t="$to" 'BEGIN { printf "%.6f", (b - a) / (t - f) / 1e6 }'
    }
    bare=$(per BM_BareWorldFrame) && game=$(per BM_GameFrame) && undrawn=$(per BM_GameFrameUndrawn) ||
        { echo "count_frames: a series at N=$n did not run" >&2; exit 1; }
    awk -v n="$n" -v b="$bare" -v g="$game" -v u="$undrawn" \
        'BEGIN { printf "%6d  %14.3f  %14.3f  %14.3f  %10.2f  %10.2f\n", n, b, g, u, g / b, u / b }'
done
