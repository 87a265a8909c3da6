#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, ASan + UBSan) in build/fuzz and runs each one
# for a bounded number of executions, all targets side by side. tools/test.sh runs it for a short
# time per target (FUZZ_RUNS=0 FUZZ_SECONDS=20), so CI fails on a crash.
#
#   bash tools/fuzz.sh [TARGET...]        every target of tests/fuzz/targets.cmake when none is named
#
#   FUZZ_RUNS     executions per target (default 10000000); 0: as many as the time bound allows
#   FUZZ_SECONDS  time bound per target (default 1800); reaching it before FUZZ_RUNS counts as a
#                 failure, unless FUZZ_RUNS is 0
#   FUZZ_JOBS     build jobs (default: the number of cores)
#
# A target whose every execution is costly shares its executions out among several fuzzer
# processes over one corpus (WORKERS below); a run bound by time alone gives each target one. The committed seeds (tests/fuzz/corpus/TARGET) are
# read only; what a run adds goes to build/fuzz/corpus/TARGET, a crashing input to
# build/fuzz/artifacts, the output to build/fuzz/logs. Exits non-zero when a target crashes or
# falls short of FUZZ_RUNS.
set -euo pipefail
cd "$(dirname "$0")/.."

runs="${FUZZ_RUNS:-10000000}"
seconds="${FUZZ_SECONDS:-1800}"
declare -A WORKERS=([png_encode]=8)   # a few thousand executions a second in one process

bash tools/setup.sh fuzz
cmake -S . -B build/fuzz -DPICTROVE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j"${FUZZ_JOBS:-$(nproc)}"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(sed -n 's/^  \([a-z0-9_]*\)$/\1/p' tests/fuzz/targets.cmake)
fi

mkdir -p build/fuzz/artifacts build/fuzz/logs
declare -A pids
for target in "${targets[@]}"; do
  [ -x "build/fuzz/${target}_fuzz" ] || { echo "no fuzz target $target" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$target"
  workers="${WORKERS[$target]:-1}"
  [ "$runs" -eq 0 ] && workers=1
  share=$(( runs > 0 ? (runs + workers - 1) / workers : -1 ))   # -1: libFuzzer's "no bound"
  rm -f "build/fuzz/logs/$target".*.log
  for worker in $(seq 1 "$workers"); do
    ( cd build/fuzz && exec "./${target}_fuzz" -runs="$share" -max_total_time="$seconds" -print_final_stats=1 \
          -artifact_prefix="artifacts/${target}-" "corpus/$target" "../../tests/fuzz/corpus/$target" \
          >"logs/$target.$worker.log" 2>&1 ) &
    pids[$target]="${pids[$target]:-} $!"
  done
done

failed=0
printf '%-16s %12s %8s %10s %8s  %s\n' target executions seconds "exec/s" corpus result
for target in "${targets[@]}"; do
  crashed=""
  for pid in ${pids[$target]}; do
    wait "$pid" || crashed="yes"
  done
  executed=0; spent=0
  for log in "build/fuzz/logs/$target".*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    s=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    executed=$(( executed + ${n:-0} ))
    [ "${s:-0}" -gt "$spent" ] && spent="$s"
  done
  speed=$(( spent > 0 ? executed / spent : executed ))
  units=$(find "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" -type f | wc -l)
  result="clean"
  if [ -n "$crashed" ]; then
    result="CRASH (see build/fuzz/logs/$target.*.log)"; failed=1
  elif [ "$runs" -gt 0 ] && [ "$executed" -lt "$runs" ]; then
    result="SHORT of $runs executions"; failed=1
  fi
  workers="${WORKERS[$target]:-1}"
  [ "$runs" -eq 0 ] && workers=1
  [ "$workers" -gt 1 ] && result="$result, $workers processes"
  printf '%-16s %12s %8s %10s %8s  %s\n' "$target" "$executed" "$spent" "$speed" "$units" "$result"
done
exit "$failed"
