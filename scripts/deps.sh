#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; with
# arguments, those packages instead. With MOXC_DEPS_DRY_RUN=1 it prints each
# command and only simulates the install (apt-get -s), skipping the update.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libpng-dev)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
dry_run=${MOXC_DEPS_DRY_RUN:-0}
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
# env sets the variable for apt-get itself, with or without sudo before it.
install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends)
if [ "$dry_run" = 1 ]; then
  install=(env DEBIAN_FRONTEND=noninteractive apt-get -s install -y --no-install-recommends)
  echo "+ ${as_root[*]}${as_root:+ }apt-get update (not run in a dry run)"
  echo "+ ${as_root[*]}${as_root:+ }${install[*]} ${missing[*]}"
else
  "${as_root[@]}" apt-get update
fi
"${as_root[@]}" "${install[@]}" "${missing[@]}"
