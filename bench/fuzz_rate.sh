#!/usr/bin/env bash
# Inputs per second of each fuzz target, one worker each, from its seed
# corpus (copied, so the corpus in the tree stays as it is):
#   bench/fuzz_rate.sh [BUILD_DIR] [SECONDS] [TARGET...]
# BUILD_DIR defaults to build/test (scripts/test builds the targets there);
# without TARGETs every target is measured.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
seconds="${2:-20}"
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(index edits language settings text)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  fuzzer="$build/bin/gaffer_fuzz_$target"
  [ -x "$fuzzer" ] || { echo "$target: $fuzzer not built"; continue; }
  mkdir -p "$work/$target"
  cp "$root/fuzz/corpus/$target/"* "$work/$target/"
  status=0
  output=$(cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
             "-artifact_prefix=$work/" "$work/$target" 2>&1) || status=$?
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' <<<"$output")
  echo "$target: ${rate:-?} inputs/s$([ "$status" -eq 0 ] || echo " (stopped by a finding: status $status)")"
done
