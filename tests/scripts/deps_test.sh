#!/usr/bin/env bash
# Runs scripts/deps.sh as root and as a plain user against stubs of id, sudo
# and apt-get on PATH, and checks the commands it runs for a missing package.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Each stub appends its own line to calls.txt: apt-get with the frontend it sees.
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset} $*" >> "$STUB_CALLS"
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >> "$STUB_CALLS"
exec "$@"
STUB
cat > "$work/bin/id" <<'STUB'
#!/usr/bin/env bash
[ "$1" = -u ] && echo "$STUB_UID"
STUB
chmod +x "$work/bin/"*
absent=moxc-test-absent-package
failures=0

# check NAME UID DRY_RUN PACKAGE EXPECTED_CALLS EXPECTED_PRINTED
check() {
  local name=$1 uid=$2 dry=$3 package=$4 calls=$5 printed=$6
  : > "$work/calls.txt"
  local out status
  out=$(env -u DEBIAN_FRONTEND PATH="$work/bin:$PATH" STUB_CALLS="$work/calls.txt" STUB_UID=$uid MOXC_DEPS_DRY_RUN=$dry \
        bash "$root/scripts/deps.sh" "$package" 2>&1)
  status=$?
  if [ $status -ne 0 ] || [ "$(cat "$work/calls.txt")" != "$calls" ] || [ "$out" != "$printed" ]; then
    echo "FAILED: $name (exit $status)"
    echo "  calls:    $(cat "$work/calls.txt" | tr '\n' '|')"
    echo "  expected: $(printf '%s' "$calls" | tr '\n' '|')"
    echo "  printed:  $(printf '%s' "$out" | tr '\n' '|')"
    echo "  expected: $(printf '%s' "$printed" | tr '\n' '|')"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

install="install -y --no-install-recommends $absent"
check "root installs" 0 0 $absent \
  "apt-get DEBIAN_FRONTEND=unset update
apt-get DEBIAN_FRONTEND=noninteractive $install" ""
check "root dry run" 0 1 $absent \
  "apt-get DEBIAN_FRONTEND=noninteractive -s $install" \
  "+ apt-get update (not run in a dry run)
+ env DEBIAN_FRONTEND=noninteractive apt-get -s $install"
check "plain user installs through sudo" 1000 0 $absent \
  "sudo apt-get update
apt-get DEBIAN_FRONTEND=unset update
sudo env DEBIAN_FRONTEND=noninteractive apt-get $install
apt-get DEBIAN_FRONTEND=noninteractive $install" ""
check "plain user dry run" 1000 1 $absent \
  "sudo env DEBIAN_FRONTEND=noninteractive apt-get -s $install
apt-get DEBIAN_FRONTEND=noninteractive -s $install" \
  "+ sudo apt-get update (not run in a dry run)
+ sudo env DEBIAN_FRONTEND=noninteractive apt-get -s $install"
check "an installed package runs nothing" 0 0 bash "" ""
exit $((failures > 0))
