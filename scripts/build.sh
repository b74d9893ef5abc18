#!/usr/bin/env bash
# Builds moxc (installing missing Debian packages first) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja
cmake --build build
build/app/moxc "$@"
