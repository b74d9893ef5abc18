#!/usr/bin/env bash
# Runs every test binary of a build whole, in one process, its tests in a
# shuffled order and twice over, so a test that depends on the ones before it
# or on what it left itself is caught. Each binary runs under a time bound
# (MOXC_WHOLE_TIMEOUT, 15 minutes unless set), so a hang fails with the
# binary's name. The seed is printed by each binary; --gtest_random_seed=N
# repeats an order. The scanner generator's rule sweeps (Shards/RuleSweep.*,
# some 13 minutes of one core for each pass) are left out here: each shard
# computes on its own rules only, and ctest runs every shard in the same CI
# run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bound=${MOXC_WHOLE_TIMEOUT:-15m}
status=0
failed=()
for binary in "$dir"/tests/*/*_tests; do
  echo "== $binary (whole, shuffled, twice)"
  code=0
  timeout --kill-after=30s "$bound" "$binary" --gtest_shuffle --gtest_repeat=2 --gtest_brief=1 \
    --gtest_filter='-Shards/RuleSweep.*' || code=$?
  if [ $code -eq 124 ] || [ $code -eq 137 ]; then
    echo "== $binary did not end within $bound"
  fi
  if [ $code -ne 0 ]; then
    failed+=("$binary")
    status=1
  fi
done
[ $status -eq 0 ] || echo "== failed: ${failed[*]}"
exit $status
