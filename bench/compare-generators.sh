#!/usr/bin/env bash
# Compile-time benchmark of moxc side by side with the peer generators installed here (bison, byacc,
# Coco/R C++ `cococpp`, flex, re2c; Debian packages, with hyperfine), run by hand, on the synthetic
# grammars of bench/gen_grammars.py; `--base MOXC` times a second moxc (say main's) in the same run.
# Prints one table per run: mean times, and each peer's ratio to MoxC (peer / MoxC,
# so a ratio above 1 means MoxC is faster).  Every generator writes into files of a temporary
# folder, never /dev/null (flex deletes its output file when it fails).
#   kind gram (default): N = 100 500 2000 8000 rules; MoxC, bison, byacc, Coco/R on the same
#     grammar; flex and re2c on its lexical part alone (64 keywords + identifier, constant in N).
#   kind blow: (a|b)*a(a|b){N}, N = 4 6 8 9 10; MoxC, flex, re2c (N = 11 must end in MoxC's clean
#     "Deterministic transition table is too small" abort, shown as "fail").
set -u
usage() {
  cat <<'EOF'
usage: compare-generators.sh [--kind gram|blow] [--sizes "N N ..."] [--runs R] [--base MOXC] [--keep] MOXC
  MOXC   path of the moxc binary (run as `moxc FILE.mox` in the grammar's folder, headless; it must
         write MOXout.txt there), or `none` to time the peers only.
  --kind   gram (default) or blow          --sizes  list of sizes (defaults above)
  --runs   hyperfine runs per command (default 5, one warm-up run)   --keep  keep the work folder
  --base   a second moxc, timed as "MoxC base" (its ratio to MoxC shows the change)
EOF
}
kind=gram; sizes=""; runs=5; keep=0; moxc=""; base=""
while [ $# -gt 0 ]; do
  case "$1" in
    --kind) kind=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --base) base=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "unknown option $1" >&2; usage >&2; exit 2 ;;
    *) moxc=$1; shift ;;
  esac
done
[ -n "$moxc" ] || { usage >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
command -v hyperfine >/dev/null || { echo "hyperfine is not installed (apt-get install hyperfine)" >&2; exit 2; }
if [ "$moxc" != none ]; then
  [ -x "$moxc" ] || { echo "not an executable: $moxc" >&2; exit 2; }
  moxc=$(cd "$(dirname "$moxc")" && pwd)/$(basename "$moxc")
fi
if [ -n "$base" ]; then
  [ -x "$base" ] || { echo "not an executable: $base" >&2; exit 2; }
  base=$(cd "$(dirname "$base")" && pwd)/$(basename "$base")
fi
case "$kind" in
  gram) [ -n "$sizes" ] || sizes="100 500 2000 8000" ;;
  blow) [ -n "$sizes" ] || sizes="4 6 8 9 10" ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
work=$(mktemp -d -t moxbench.XXXXXX)
[ $keep = 1 ] && echo "work folder: $work" >&2
trap '[ $keep = 1 ] || rm -rf "$work"' EXIT
frames=/usr/share/coco-cpp

# moxc headless, its debug log in the size's folder.
moxc_cmd() { echo "$1 --display headless --log-dir log $2"; }

# tool name | command (run in the size's folder) | file that must exist afterwards
tools_for() {  # $1 = size
  local n=$1
  if [ "$kind" = gram ]; then
    [ "$moxc" != none ] && echo "MoxC|$(moxc_cmd "$moxc" g$n.mox)|MOXout.txt"
    [ -n "$base" ] && echo "MoxC base|$(moxc_cmd "$base" g$n.mox)|MOXout.txt"
    command -v bison >/dev/null && echo "bison|bison -o gb.c g$n.y|gb.c"
    command -v byacc >/dev/null && echo "byacc|byacc -o gy.c g$n.y|gy.c"
    command -v cococpp >/dev/null && [ -d $frames ] && echo "Coco/R|cococpp g$n.atg -frames $frames -o cc|cc/Parser.cpp"
    command -v flex >/dev/null && echo "flex (lex part)|flex -o lex.c lex.l|lex.c"
    command -v re2c >/dev/null && echo "re2c (lex part)|re2c -o lex2.c lex.re|lex2.c"
  else
    [ "$moxc" != none ] && echo "MoxC|$(moxc_cmd "$moxc" b$n.mox)|MOXout.txt"
    [ -n "$base" ] && echo "MoxC base|$(moxc_cmd "$base" b$n.mox)|MOXout.txt"
    command -v flex >/dev/null && echo "flex|flex -o b.c b$n.l|b.c"
    command -v re2c >/dev/null && echo "re2c|re2c -o b2.c b$n.re|b2.c"
  fi
}

results=$work/results.tsv
: > "$results"
for n in $sizes; do
  d=$work/$n
  mkdir -p "$d/cc" "$d/log"
  python3 "$here/gen_grammars.py" --kind "$kind" "$n" "$d" >/dev/null || exit 1
  cmds=(); names=()
  while IFS='|' read -r name cmd out; do
    [ -n "$name" ] || continue
    rm -f "$d/$out"
    if ( cd "$d" && $cmd ) > "$d/first-run.log" 2>&1 && [ -s "$d/$out" ]; then
      cmds+=("$cmd"); names+=("$name")
    else
      printf '%s\t%s\tfail\t%s\n' "$n" "$name" "$(tail -c 200 "$d/first-run.log" | tr '\n\t' '  ')" >> "$results"
    fi
  done < <(tools_for "$n")
  [ ${#cmds[@]} -gt 0 ] || continue
  args=()
  for i in "${!cmds[@]}"; do args+=(-n "${names[$i]}" "${cmds[$i]}"); done
  ( cd "$d" && hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$d/h.json" "${args[@]}" ) \
    > "$d/hyperfine.log" 2>&1 || { echo "hyperfine failed for N=$n, see $d/hyperfine.log" >&2; cat "$d/hyperfine.log" >&2; }
  [ -s "$d/h.json" ] && python3 - "$d/h.json" "$n" >> "$results" <<'EOF'
import json, sys
for r in json.load(open(sys.argv[1]))['results']:
    print('%s\t%s\t%.6f\t%.6f' % (sys.argv[2], r['command'], r['mean'], r['stddev'] or 0.0))
EOF
done

python3 - "$results" "$kind" <<'EOF'
import sys
rows = [l.rstrip('\n').split('\t') for l in open(sys.argv[1]) if l.strip()]
sizes, tools, t = [], [], {}
for r in rows:
    n, tool = r[0], r[1]
    if n not in sizes: sizes.append(n)
    if tool not in tools: tools.append(tool)
    t[(n, tool)] = r[2:]
if 'MoxC' in tools:
    tools.remove('MoxC'); tools.insert(0, 'MoxC')
def ms(s): 
    v = float(s) * 1000
    return '%.1f ms' % v if v < 1000 else '%.2f s' % (v / 1000)
w = 20
print('kind %s; mean of hyperfine runs; (x) = time / MoxC time' % sys.argv[2])
print('N'.ljust(6) + ''.join(x.ljust(w) for x in tools))
for n in sizes:
    line = n.ljust(6)
    base = t.get((n, 'MoxC'))
    for tool in tools:
        v = t.get((n, tool))
        if v is None: cell = '-'
        elif v[0] == 'fail': cell = 'fail'
        else:
            cell = ms(v[0])
            if tool != 'MoxC' and base and base[0] != 'fail':
                cell += ' (%.2fx)' % (float(v[0]) / float(base[0]))
        line += cell.ljust(w)
    print(line)
fails = [r for r in rows if r[2] == 'fail']
for r in fails:
    print('fail: N=%s %s: %s' % (r[0], r[1], r[3] if len(r) > 3 else ''))
EOF
