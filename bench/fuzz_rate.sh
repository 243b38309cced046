#!/usr/bin/env bash
# Inputs per second of each fuzz target, one worker each, from its seed
# corpus (copied, so the corpus in the tree stays as it is), RUNS times
# (3 unless told):
#   [RUNS=N] bench/fuzz_rate.sh [BUILD_DIR] [SECONDS] [TARGET...]
# BUILD_DIR defaults to build/test (scripts/test builds the targets there,
# and its fuzz run is what the rate is for); without TARGETs every target
# is measured. Each target gives one verdict row (bench/measure.h's form):
# index, the one whose rate bounds what the test run's 20-25 s of fuzzing
# reach (every input runs the model's three checksum passes and three
# index builds), must reach at least 160 inputs/s; the others have no goal.
# The exit status is 1 when a goal is missed, a target is not built or a
# run is stopped by a finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
seconds="${2:-20}"
runs="${RUNS:-3}"
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(index edits language settings text)
declare -A goal=([index]=160)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
missed=0
for target in "${targets[@]}"; do
  figure="fuzz target $target: inputs per second"
  fuzzer="$build/bin/gaffer_fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "verdict | $figure | - | - | - | - | MISSED (not built in $build) |"
    missed=1
    continue
  fi
  rates=()
  finding=""
  for ((run = 0; run < runs; ++run)); do
    rm -rf "$work/$target"
    mkdir -p "$work/$target"
    cp "$root/fuzz/corpus/$target/"* "$work/$target/"
    status=0
    output=$(cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
               "-artifact_prefix=$work/" "$work/$target" 2>&1) || status=$?
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' <<<"$output")
    [ "$status" -eq 0 ] || finding=" (stopped by a finding: status $status)"
    rates+=("${rate:-0}")
    echo "$target: ${rate:-?} inputs/s${finding}"
  done
  read -r least median most < <(printf '%s\n' "${rates[@]}" | sort -n |
    awk '{ v[NR] = $1 }
         END { if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2
               print v[1], m, v[NR] }')
  if [ -n "${goal[$target]:-}" ]; then
    wanted="at least ${goal[$target]} inputs/s"
    verdict=$(awk -v m="$median" -v g="${goal[$target]}" 'BEGIN { print ((m >= g) ? "met" : "MISSED") }')
  else
    wanted="none"
    verdict="-"
  fi
  if [ -n "$finding" ]; then
    verdict="MISSED$finding"
  fi
  [ "${verdict%% *}" != MISSED ] || missed=1
  echo "verdict | $figure | $wanted | $least inputs/s | $median inputs/s | $most inputs/s | $verdict |"
done
exit "$missed"
