// Numbering the nodes of a package for its export, and giving them their
// serials back.
#include "grammar_lib/packages/package_numbers.h"

#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/text/ref_odds.h"
#include "runtime/text/small_utils.h"

namespace mox {

Ref<IntArray> ExpoData;

namespace {

constexpr int32_t kExpoGrowth = 0x80000;
constexpr int32_t kPollEvery = 1024;

}  // namespace

bool MakeExpoData() {
  ExpoData = NewIntAry(0, kExpoGrowth);
  return static_cast<bool>(ExpoData);
}

int32_t LastSlot(const trees* t) {
  switch (KindOf(t)) {
    case kKindTable:
      return 1;
    case kKindPacked:
      return kNodeSlots - 1;
    case kKindTree:
      return t->value >= 0 && t->value < kNodeSlots ? t->value : -1;
    default:
      return -1;
  }
}

bool IsHiddenEntry(const trees* t) { return KindOf(t) == kKindTable && (NodeCode(t) & kHiddenLevel) != 0; }

trees* Visible(trees* t) {
  // A chain of hidden entries ends; a count bounds a chain that loops.
  for (int32_t steps = 0; t != nullptr && IsHiddenEntry(t) && steps < (1 << 24); ++steps) t = t->slots[1];
  return IsHiddenEntry(t) ? nullptr : t;
}

namespace {

// A node that takes no number: none, a predefined leaf, or one numbered already.
bool TakesNoNumber(const trees* t) {
  return t == nullptr || (t->serial & kNumbered) != 0 || t->serial <= kLastPredefined;
}

struct MarkStep {
  trees* node;
  int32_t depth;
  bool after;  // the trace line after the node's slots
};

}  // namespace

// Depth first, the slots of a node from the last down to 0, as a recursion
// would visit them; a stack of its own, so a long chain cannot overflow the
// thread's stack.
int32_t marker(trees* t, int32_t last, int32_t depth) {
  std::vector<MarkStep> stack{{t, depth, false}};
  int32_t n = last;
  while (!stack.empty()) {
    MarkStep step = stack.back();
    stack.pop_back();
    if (step.after) {
      sWriteC('-');
      sWriteI(step.depth);
      sWriteC(':');
      sWriteI(n);
      sWriteLn();
      continue;
    }
    trees* node = step.node;
    if (TakesNoNumber(node)) continue;
    if (!ExpoData) return n;
    if (n + 1 >= ExpoData->Size()) {
      Ref<IntArray> grown = SizeIntAry(ExpoData.Share(), ExpoData->Size() + kExpoGrowth);
      if (!grown || grown->Size() <= n + 1) return n;
      ExpoData = std::move(grown);
    }
    ++n;
    ExpoData->Data()[n] = node->serial;
    if (n % kPollEvery == 0) CalledOften();
    if (DeferAbort != 0) return 0;
    if (Debugging > 4) {
      sWriteC('+');
      sWriteI(step.depth);
      sWriteC('*');
      sWriteI(n);
      sWriteC('/');
      sWriteI(node->serial);
      sWriteC('=');
      ShoTree(node);
    }
    node->serial = n | kNumbered;
    int32_t k = LastSlot(node);
    if (k >= 0 && Debugging > 4) stack.push_back({node, step.depth, true});
    for (int32_t i = 0; i <= k; ++i) stack.push_back({node->slots[i], step.depth + 1, false});
  }
  return n;
}

// Every numbered node gets its serial back, also with an abort pending: a
// half-restored tree would carry export numbers into the rest of the compile.
void unmark(trees* t) {
  std::vector<trees*> stack{t};
  int32_t visited = 0;
  while (!stack.empty()) {
    trees* node = stack.back();
    stack.pop_back();
    if (node == nullptr || (node->serial & kNumbered) == 0) continue;
    int32_t number = node->serial & kNumberMask;
    node->serial = ExpoData && number < ExpoData->Size() ? ExpoData->Data()[number] : number;
    if (++visited % kPollEvery == 0) CalledOften();
    for (int32_t k = LastSlot(node); k >= 0; --k) stack.push_back(node->slots[k]);
  }
}

}  // namespace mox
