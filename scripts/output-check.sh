#!/usr/bin/env bash
# Compiles the examples, the golden grammars and synthetic benchmark grammars with two moxc binaries and
# compares every file each run wrote (MOXout.txt, the split .v2 files, the debug log with its clock
# readings masked, the exit status and standard output and error) byte for byte.
#   scripts/output-check.sh [--sizes "N ..."] [--blow "N ..."] [--keep] REFERENCE_MOXC MOXC
# Each grammar runs in the same folder for both binaries, so paths in the outputs agree.
set -u
sizes="100 500 2000"; blow="4 6 8"; keep=0; args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes=$2; shift 2 ;;
    --blow) blow=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
[ ${#args[@]} -eq 2 ] || { echo "usage: output-check.sh [--sizes \"N ...\"] [--blow \"N ...\"] [--keep] REFERENCE_MOXC MOXC" >&2; exit 2; }
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
ref=$(abs "${args[0]}"); new=$(abs "${args[1]}")
for m in "$ref" "$new"; do [ -x "$m" ] || { echo "not an executable: $m" >&2; exit 2; }; done
root=$(cd "$(dirname "$0")/.." && pwd)
gen=$root/bench/gen_grammars.py
work=$(mktemp -d -t moxcheck.XXXXXX)
[ $keep = 1 ] && echo "work folder: $work" >&2
trap '[ $keep = 1 ] || rm -rf "$work"' EXIT

# The grammars: name|source file (copied into the run folder with its neighbours' .v2 files left out).
sources=$work/sources
mkdir -p "$sources"
list=()
for f in "$root"/examples/*.mox; do list+=("example-$(basename "$f" .mox)|$f"); done
for f in "$root"/tests/data/codegen/*.mox; do list+=("golden-$(basename "$f" .mox)|$f"); done
for n in $sizes; do
  python3 "$gen" --kind gram "$n" "$sources/g$n" >/dev/null || exit 2
  list+=("gram-$n|$sources/g$n/g$n.mox")
done
for n in $blow; do
  python3 "$gen" --kind blow "$n" "$sources/b$n" >/dev/null || exit 2
  list+=("blow-$n|$sources/b$n/b$n.mox")
done

# The debug log on the real clock: the status lines, the progress dialog's lines, window activations and
# the poll's " ." marks come when the clock says, and a mark moves the later line breaks. So the log is
# compared with its clock readings masked, those lines dropped, the marks taken out and then without
# blanks and line ends: every other character, in order. Standard error is compared without the
# status lines.
mask() {
  sed -E -e 's/\r$//' -e 's/[0-9]{4} [A-Z][a-z]{2} [0-9]{1,2}, [0-9]{1,2}:[0-9]{2}:[0-9]{2}/<date>/g' \
         -e 's/-- [0-9]{1,2}:[0-9]{2}\.[0-9]\b/-- <time>/g' \
         -e '/^(--- [0-9]+ )+--- [0-9]+$/d' \
         -e '/^SysStatus: /d' -e '/^\{.*[0-9]{1,2}:[0-9]{2}:[0-9]{2}\}$/d' -e '/^\{ProgMs\} /d' \
         -e "/^---- '[^']*' 'wAct' /d" -e 's/ \.//g' "$1" | tr -d ' \r\n'
}
# Standard error without the status lines the log shows as "SysStatus: ..." ($1 the log, $2 standard error).
status_lines() {
  sed -n -e 's/\r$//' -e 's/^SysStatus: //p' "$1" | sed 's/ *$//' | sort -u > "$1.status"
  sed 's/ *$//' "$2" | grep -v -x -F -f "$1.status"; rm "$1.status"
}

run() {  # $1 moxc, $2 name, $3 source, $4 folder the results go to
  local d=$work/run
  rm -rf "$d"; mkdir -p "$d/log"
  cp "$3" "$d/"
  ( cd "$d" && "$1" --display headless --log-dir "$d/log" --registry "$d/log/registry" \
      --dest-root "$d" "$(basename "$3")" ) > "$d/log/stdout" 2> "$d/log/stderr"
  echo $? > "$d/log/status"
  touch "$d/log/DebugLog.txt"
  status_lines "$d/log/DebugLog.txt" "$d/log/stderr" > "$d/log/stderr.kept"; rm "$d/log/stderr"
  mask "$d/log/DebugLog.txt" > "$d/log/DebugLog.masked"; rm "$d/log/DebugLog.txt"
  rm -f "$d/log/registry"
  mkdir -p "$(dirname "$4")"; mv "$d" "$4"
}

bad=0; count=0
for item in "${list[@]}"; do
  name=${item%%|*}; src=${item#*|}
  run "$ref" "$name" "$src" "$work/ref/$name"
  run "$new" "$name" "$src" "$work/new/$name"
  count=$((count + 1))
  if ! diff -r -q "$work/ref/$name" "$work/new/$name" > "$work/diff.txt"; then
    bad=$((bad + 1))
    echo "DIFFERENT: $name"; sed 's/^/  /' "$work/diff.txt"
  fi
done
files=$(find "$work/ref" -type f | wc -l)
if [ $bad = 0 ]; then
  echo "output check: $count grammars, $files files, no difference"
else
  echo "output check: $bad of $count grammars differ"; exit 1
fi
