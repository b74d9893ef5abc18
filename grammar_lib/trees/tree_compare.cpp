// Deep equality of trees, and where a node occurs inside another.
#include "grammar_lib/trees/tree_compare.h"

#include <algorithm>
#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// The slots compared below a node: the arity of a tree node, the next entry
// of a symbol-table entry, the five of packed attributes.
int32_t LastSlot(const trees* t) {
  switch (KindOf(t)) {
    case kKindTree:
      return std::clamp(t->value, 0, kNodeSlots - 1);
    case kKindTable:
      return 1;
    default:
      return 5;
  }
}

void Mark(trees* t, bool on) {
  int32_t byte = KindByte(t);
  SetKindByte(t, on ? byte | kCompareMark : byte & ~kCompareMark);
}

void TraceVerdict(int32_t reason, bool equal) {
  if (Debugging <= 2) return;
  sWriteText("-cptr");
  sWriteI(reason);
  sWriteC(equal ? '=' : '#');
  sWriteC(' ');
}

// A pair whose nodes are being compared, with the next slot to compare.
struct Pair {
  trees* a;
  trees* b;
  int32_t slot;
};

enum class Step { kEqual, kUnequal, kDescend };

// The first look at a pair: settled at once, or marked and pushed.
Step Enter(trees* a, trees* b, std::vector<Pair>& stack) {
  if (Debugging > 2) {
    sWriteText("*comparetree: ");
    ShoTreDeep(a, 2, 99);
    ShoTreDeep(b, 2, 99);
  }
  int32_t reason = 0;
  if (a != b) {
    if (IsNullRef(a)) {
      reason = 1;
    } else if (IsNullRef(b)) {
      reason = 2;
    } else if (a->mark != b->mark) {
      reason = 3;
    } else if (a->value != b->value) {
      reason = 4;
    }
    if (reason != 0) {
      TraceVerdict(reason, false);
      return Step::kUnequal;
    }
    int32_t kb = KindByte(a);
    if (kb >= 5 && kb < 16) {
      Mark(a, true);
      Mark(b, true);
      stack.push_back({a, b, LastSlot(a)});
      return Step::kDescend;
    }
    reason = 8;
  }
  TraceVerdict(reason, true);
  return Step::kEqual;
}

// Clears the marks of the pair on top and drops it.
void Leave(std::vector<Pair>& stack, int32_t reason, bool equal) {
  Mark(stack.back().a, false);
  Mark(stack.back().b, false);
  stack.pop_back();
  TraceVerdict(reason, equal);
}

int32_t Near(int32_t depth, const trees* x, const trees* t) {
  if (depth < NearSubBound && x == t) return 0;
  --depth;
  if (depth < 0 || IsNullRef(x) || IsNullRef(t) || KindOf(t) != kKindTree) return -1;
  for (int32_t i = std::min(t->value & 15, kNodeSlots - 1); i >= 1; --i) {
    int32_t p = Near(depth, x, t->slots[i]);
    if (p >= 0) return WrapAdd(ShiftLeft(p, 4), i);
  }
  return -1;
}

}  // namespace

int32_t NearSubBound = 0;

// The comparison walks the two trees together from an explicit stack, so a
// long chain needs no deep recursion; the first unequal pair settles every
// pair above it.
bool comparetree(Ref<trees> a, Ref<trees> b) {
  std::vector<Pair> stack;
  Step first = Enter(a.get(), b.get(), stack);
  if (first != Step::kDescend) return first == Step::kEqual;
  while (!stack.empty()) {
    Pair& top = stack.back();
    if (top.slot < 0) {
      Leave(stack, 9, true);
      continue;
    }
    int32_t i = top.slot--;
    if (Enter(top.a->slots[i], top.b->slots[i], stack) == Step::kUnequal) {
      while (!stack.empty()) Leave(stack, 5, false);
      return false;
    }
  }
  return true;
}

int32_t NearSubTree(int32_t depth, Ref<trees> x, Ref<trees> t) { return Near(depth, x.get(), t.get()); }

}  // namespace mox
