#!/usr/bin/env bash
# Checks the include structure of the source tree and exits 1 on a fault:
# - the libraries stay layered: no file of a lower folder includes a header of
#   a folder above it (host, runtime, runtime/platform, window, grammar_lib,
#   builder, the compiler, app);
# - inside host/, runtime/, window/ and grammar_lib/ the headers of the topic
#   folders form no circle: a topic's headers include only headers of topics
#   that do not, through their own headers, include it back.
# Run from anywhere; an argument names another checkout.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
status=0

# The layer of a path, from 1 (host) upward; 0 for a path outside the layers.
layer_of() {
  case "$1" in
    host/*) echo 1 ;;
    runtime/platform/*) echo 3 ;;
    runtime/*) echo 2 ;;
    window/*) echo 4 ;;
    grammar_lib/*) echo 5 ;;
    builder/*) echo 6 ;;
    compiler/*) echo 7 ;;
    app/*) echo 8 ;;
    *) echo 0 ;;
  esac
}

# "file included" pairs of every project include of the given files.
includes_of() {
  grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$@" |
    sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1 \2/'
}

mapfile -t sources < <(find host runtime window grammar_lib compiler builder app \
  -name '*.cpp' -o -name '*.h' | sort)
while read -r file included; do
  from=$(layer_of "$file")
  to=$(layer_of "$included")
  if [ "$to" -gt "$from" ]; then
    echo "layering: $file includes $included, which lies above it"
    status=1
  fi
done < <(includes_of "${sources[@]}")

# The topic folder of a path inside one of the four folders, else nothing.
topic_of() {
  case "$1" in
    runtime/platform/*) echo runtime/platform ;;
    host/*/* | runtime/*/* | window/*/* | grammar_lib/*/*) echo "${1%/*}" ;;
  esac
}

mapfile -t headers < <(find host runtime window grammar_lib -name '*.h' | sort)
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while read -r file included; do
  from=$(topic_of "$file")
  to=$(topic_of "$included")
  if [ -n "$from" ] && [ -n "$to" ] && [ "$from" != "$to" ]; then
    echo "$to $from" >>"$edges"
  fi
done < <(includes_of "${headers[@]}")
if ! loop=$(sort -u "$edges" | tsort 2>&1 >/dev/null); then
  echo "topic folders whose headers include each other in a circle:"
  echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: /  /'
  status=1
fi

[ "$status" -eq 0 ] && echo "includes: layered, no circle between topic folders"
exit "$status"
