#!/usr/bin/env bash
# Builds the fuzz harnesses with clang into build-fuzz/ and runs each one for
# SECONDS_EACH seconds (default 20) on a copy of its committed seed corpus.
#   scripts/fuzz.sh                 every harness, 20 s each
#   SECONDS_EACH=3600 scripts/fuzz.sh save   one harness for an hour
set -euo pipefail
cd "$(dirname "$0")/.."
RINGFORGE_WITH_FUZZ=1 ./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
EACH="${SECONDS_EACH:-20}"
mkdir -p build-fuzz
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRINGFORGE_FUZZ=ON -DRINGFORGE_TESTS=OFF -DRINGFORGE_BENCH=OFF >/dev/null
names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for d in fuzz/corpus/*/; do names+=("$(basename "$d")"); done
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
if ! cmake --build build-fuzz -j"$JOBS" --target "${targets[@]}" >build-fuzz/build.log 2>&1; then
  tail -40 build-fuzz/build.log
  echo "the fuzz harnesses do not build (build-fuzz/build.log)"
  exit 1
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for n in "${names[@]}"; do
  work="build-fuzz/corpus/$n"
  mkdir -p "$work" "build-fuzz/crashes/$n"
  cp -n fuzz/corpus/"$n"/* "$work"/ 2>/dev/null || true
  echo "== fuzz_$n for ${EACH} s"
  rc=0
  ./build-fuzz/fuzz/fuzz_"$n" -max_total_time="$EACH" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$n/" "$work" >"build-fuzz/fuzz_$n.log" 2>&1 || rc=$?
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|SUMMARY|broken promise" "build-fuzz/fuzz_$n.log" || true
  if [[ $rc -ne 0 ]]; then
    tail -40 "build-fuzz/fuzz_$n.log"
    echo "fuzz_$n FAILED (its input is in build-fuzz/crashes/$n/)"
    status=1
  fi
done
exit $status
