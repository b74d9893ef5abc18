// Reading and replacing the slots of a node and reading an int from a tree.
#include "grammar_lib/trees/tree_access.h"

#include <utility>

#include "grammar_lib/trees/table_entry_hook.h"

namespace mox {
namespace {

// The slot index of n for t, or -1 outside the rules.
int32_t SlotIndex(const trees* t, int32_t n) {
  int32_t kind = KindOf(t);
  int32_t slot = n & 31;  // bit 0x20 is a flag of the callers
  if (kind < kKindTree || slot > 8 || (kind == kKindTable && slot > 1)) return -1;
  return slot;
}

}  // namespace

Ref<trees> SubTree(Ref<trees> t, int32_t n) {
  int32_t slot = SlotIndex(t.get(), n);
  if (slot < 0) return nullptr;
  return Ref<trees>::Retain(t->slots[slot]);  // retained before t goes
}

void PutSubTree(trees* t, int32_t n, Ref<trees> v) {
  int32_t slot = SlotIndex(t, n);
  if (slot < 0) return;
  if (slot == 1 && KindOf(t) == kKindTable) TableEntryChanging(t);
  ReleaseObj(std::exchange(t->slots[slot], v.Leak()), kNoLocation);
}

int32_t TreeIntOf(const trees* t) {
  while (!IsNullRef(t)) {
    int32_t kind = KindOf(t);
    if (kind >= kKindInt && kind <= kKindSet) return t->value;
    if (kind == kKindTable) return NodeCode(t);
    if (kind != kKindTree) return 0;
    t = t->slots[0];
  }
  return 0;
}

int32_t treeint(Ref<trees> t) { return TreeIntOf(t.get()); }

int32_t treeint2(Ref<trees> t) { return TreeIntOf(t.get()); }

Ref<trees> TreeSelf(Ref<trees> t) { return t; }

}  // namespace mox
