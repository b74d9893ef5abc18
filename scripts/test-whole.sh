#!/usr/bin/env bash
# Runs every test binary of a build whole, in one process, its tests in a
# shuffled order, so a test that depends on the ones before it is caught.
# The seed is printed by each binary; --gtest_random_seed=N repeats an order.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
status=0
for binary in "$dir"/tests/*/*_tests; do
  echo "== $binary (whole, shuffled)"
  "$binary" --gtest_shuffle --gtest_brief=1 || status=1
done
exit $status
