#!/usr/bin/env bash
# Compiles a grammar with moxc in a folder of its own, as a person runs it,
# and checks that it succeeded: exit status 0, the output and the split
# program written. Under ThreadSanitizer the first race found ends the run.
set -uo pipefail
moxc=$1
grammar=$2
program=$3  # the split program's file name
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}"
timeout 600 "$moxc" --log-dir "$work" --registry "$work/registry.txt" "$grammar" </dev/null 2>stderr.txt
status=$?
if [ $status -ne 0 ] || [ ! -s MOXout.txt ] || [ ! -s "$program" ]; then
  echo "FAILED: moxc $grammar ended $status"
  cat stderr.txt
  exit 1
fi
echo "ok: moxc $grammar"
