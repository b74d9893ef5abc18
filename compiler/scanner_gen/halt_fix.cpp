#include "compiler/scanner_gen/halt_fix.h"

#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/set_values.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/trans_tables.h"

namespace mox::scanner_gen {
namespace {

// The classes of the moves from p that lead elsewhere than q.
int32_t UsedClasses(int32_t p, int32_t q) {
  int32_t used = 0;
  LocalInt index, from, to, cls, action, below;
  for (int32_t e = -1; fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    if (from.value == p && to.value != q) used = Added(cls.value, used);
  }
  return used;
}

// The halt entry i (p to q with actions a) replaced by q's moves on the
// classes outside used.
void FixOne(int32_t i, int32_t p, int32_t q, int32_t a) {
  int32_t used = UsedClasses(p, q);
  bool replaced = false;
  LocalInt index, from, to, cls, action, below, joined;
  for (int32_t e = -1; fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    if (from.value != q || fninset(cls.value, used)) continue;
    fnunion(a, action.value, &joined);
    if (replaced) {
      fnnotherdetran(p, to.value, cls.value, joined.value);
    } else {
      fnfixadetran(i, p, to.value, cls.value, joined.value);
      replaced = true;
    }
  }
  if (!replaced) fnfixadetran(i, -1, 0, 0, 0);
}

}  // namespace

bool FixHalts(int32_t h) {
  LocalInt index, from, to, cls, action, below;
  for (int32_t e = -1; fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    if (cls.value == h) FixOne(index.value, from.value, to.value, action.value);
    CalledOften();
  }
  return true;
}

}  // namespace mox::scanner_gen
