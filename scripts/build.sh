#!/usr/bin/env bash
# Builds moxc (installing missing Debian packages first) and runs it: on the
# arguments when there are any, taken from the caller's folder, where the
# outputs land; else on the calculator of examples/, whose generated program
# lands in build/.
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")/.."
repo="$PWD"
scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
if [ "$#" -gt 0 ]; then
  cd "$caller" && exec "$repo/build/app/moxc" "$@"
else
  cd build && exec app/moxc ../examples/calc.mox
fi
