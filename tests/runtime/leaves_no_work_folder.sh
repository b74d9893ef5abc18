#!/usr/bin/env bash
# Runs a test binary in a private temporary folder, whole and then with a
# test that ends the process before the tear-down, and checks that each run
# leaves the moxc-work-* folders there as it found them.
set -u
binary=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/moxc-work-there-before"  # a folder the runs must leave alone
listing() { (cd "$tmp" && ls -d moxc-work-* 2>/dev/null); }
before=$(listing)
status=0
check() {
  local what=$1
  shift
  if ! TMPDIR=$tmp "$binary" "$@" >"$tmp/run.log" 2>&1; then
    cat "$tmp/run.log"
    echo "$what: the run failed"
    status=1
  fi
  local after
  after=$(listing)
  if [ "$after" != "$before" ]; then
    echo "$what: moxc-work-* folders before:"; echo "$before"
    echo "$what: and after:"; echo "$after"
    status=1
  fi
}
check "whole run"
check "ended by a test" --gtest_also_run_disabled_tests --gtest_filter=WorkFolderEnv.DISABLED_EndsTheProcessBeforeTheTearDown
exit $status
