#!/usr/bin/env bash
# Builds moxc (installing missing Debian packages first) and runs it: on the
# arguments when there are any, else on the calculator of examples/, whose
# generated program lands in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
if [ "$#" -gt 0 ]; then
  build/app/moxc "$@"
else
  cd build && app/moxc ../examples/calc.mox
fi
