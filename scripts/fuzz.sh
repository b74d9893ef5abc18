#!/usr/bin/env bash
# Builds and runs a fuzz target: scripts/fuzz.sh TARGET [SECONDS], or
# scripts/fuzz.sh all SECONDS for each target in turn. The build is in
# build-fuzz/ (clang with libFuzzer, ASan and UBSan; clang is installed from
# Debian's packages when missing). Each target's corpus grows in
# build-fuzz/corpus/TARGET, started from fuzz/seeds/TARGET; findings are
# written to build-fuzz/findings/. A target runs in build-fuzz/work/TARGET,
# where a compile writes the files it names itself.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET|all [SECONDS]}
seconds=${2:-60}
clang=clang++-16
scripts/deps.sh cmake ninja-build libpng-dev clang-16 libclang-rt-16-dev
targets=("$target")
if [ "$target" = all ]; then
  targets=($(sed -n 's/^moxc_fuzz(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt))
fi
CXX=$clang cmake -S . -B build-fuzz -G Ninja -DMOXC_FUZZ=ON -DBUILD_TESTING=OFF -DMOXC_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
root=$PWD
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  cmake --build build-fuzz --target "fuzz_$t"
  corpus=$root/build-fuzz/corpus/$t
  mkdir -p "$corpus" "build-fuzz/work/$t"
  extra=()
  [ -f "fuzz/dict/$t.dict" ] && extra+=("-dict=$root/fuzz/dict/$t.dict")
  seeds=()
  [ -d "fuzz/seeds/$t" ] && seeds+=("$root/fuzz/seeds/$t")
  echo "== fuzz_$t for ${seconds} s"
  (cd "build-fuzz/work/$t" &&
    "$root/build-fuzz/fuzz/fuzz_$t" "$corpus" "${seeds[@]}" "${extra[@]}" -max_total_time="$seconds" -timeout=30 \
      -rss_limit_mb=4096 -artifact_prefix="$root/build-fuzz/findings/$t-" -print_final_stats=1)
done
