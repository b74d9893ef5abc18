#!/usr/bin/env bash
# Builds everything and runs every test. With SANITIZE=1 the build uses
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-san/); with
# SANITIZE=thread it uses ThreadSanitizer (in build-tsan/) and runs the
# host, runtime, platform, window and grammar-library tests and one whole
# compile of examples/calc.mox by moxc.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build
flags=()
targets=()
if [ "${SANITIZE:-0}" = 1 ]; then
  dir=build-san
  flags=(-DMOXC_SANITIZE=ON -DMOXC_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
elif [ "${SANITIZE:-0}" = thread ]; then
  dir=build-tsan
  flags=(-DMOXC_SANITIZE_THREAD=ON -DMOXC_BENCH=OFF)
  targets=(--target host_tests moxc runtime_tests platform_tests window_tests grammar_lib_tests)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}"
cmake --build "$dir" "${targets[@]}"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
