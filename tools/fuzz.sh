#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, ASan + UBSan) in build/fuzz and runs each one
# for a bounded number of executions, all targets side by side; not part of tools/test.sh.
#
#   bash tools/fuzz.sh [TARGET...]        every target of tests/fuzz/targets.cmake when none is named
#
#   FUZZ_RUNS     executions per target (default 10000000)
#   FUZZ_SECONDS  time bound per target (default 1800); reaching it first counts as a failure
#
# The committed seeds (tests/fuzz/corpus/TARGET) are read only; what a run adds goes to
# build/fuzz/corpus/TARGET, and a crashing input to build/fuzz/artifacts. Exits non-zero when a
# target crashes or falls short of FUZZ_RUNS.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${FUZZ_RUNS:-10000000}"
seconds="${FUZZ_SECONDS:-1800}"

bash tools/setup.sh fuzz
cmake -S . -B build/fuzz -DPICTROVE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j"$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(sed -n 's/^  \([a-z_]*\)$/\1/p' tests/fuzz/targets.cmake)
fi

mkdir -p build/fuzz/artifacts build/fuzz/logs
pids=()
for target in "${targets[@]}"; do
  [ -x "build/fuzz/${target}_fuzz" ] || { echo "no fuzz target $target" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$target"
  ( cd build/fuzz && exec "./${target}_fuzz" -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="artifacts/${target}-" "corpus/$target" "../../tests/fuzz/corpus/$target" \
        >"logs/$target.log" 2>&1 ) &
  pids+=($!)
done

failed=0
printf '%-16s %12s %8s %10s %8s  %s\n' target executions seconds "exec/s" corpus result
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  log="build/fuzz/logs/$target.log"
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  executed=$(stat number_of_executed_units); executed=${executed:-0}
  speed=$(stat average_exec_per_sec); speed=${speed:-0}
  spent=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1); spent=${spent:--}
  units=$(find "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" -type f | wc -l)
  result="clean"
  if [ "$status" -ne 0 ]; then
    result="CRASH (exit $status, see $log)"; failed=1
  elif [ "$executed" -lt "$runs" ]; then
    result="SHORT of $runs executions"; failed=1
  fi
  printf '%-16s %12s %8s %10s %8s  %s\n' "$target" "$executed" "$spent" "$speed" "$units" "$result"
done
exit "$failed"
