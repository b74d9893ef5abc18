// Giving an existing node new content in place, so that every holder of the node sees the change.
#include "grammar_lib/trees/tree_replace.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

constinit StaticString kWithNonTree("Can't replace with non-tree");
constinit StaticString kNonTree("Can't replace non-tree");
constinit StaticString kCycle("Replace makes a cycle");

Ref<trees> Slot(const trees* t, int32_t i) { return Ref<trees>::Retain(t->slots[i]); }

}  // namespace

void replacetree(Ref<trees> a, Ref<trees> b) {
  if (KindOf(b.get()) != kKindTree) Abortit(kWithNonTree.ref());
  if (KindOf(a.get()) != kKindTree) Abortit(kNonTree.ref());
  if (NearSubBound > 0) {
    int32_t p = NearSubTree(NearSubBound, a.Share(), b.Share());
    // The second search looks for a inside itself. If it finds the same path, a already reached
    // itself that way, and the replacement adds no new cycle.
    if (p >= 0 && NearSubTree(NearSubBound, a.Share(), a.Share()) != p) {
      // ShoTreDeep writes nothing at a negative level, so the level is raised to get both trees
      // shown before the abort.
      Debugging = 4;
      ShoTreDeep(a.get(), 3, 0);
      ShoTreDeep(b.get(), 9, 0);
      Abortit(kCycle.ref());
    }
  }
  // The swap below empties b into a, and other holders of b would suddenly see a's old content. A
  // private copy prevents that; its children are shared, not copied.
  if (RefCount(b.get()) > 1 || b->IsPermanent()) {
    const trees* old = b.get();
    b = build(NodeCode(old), Slot(old, 0), Slot(old, 1), Slot(old, 2), Slot(old, 3), Slot(old, 4),
              Slot(old, 5), Slot(old, 6), Slot(old, 7), Slot(old, 8), old->value);
  }
  // Swapping moves the references without touching their counts and keeps a's old content alive in
  // b until a is complete. The serial is left out on purpose, as it belongs to the node and not to
  // its content.
  std::swap(a->mark, b->mark);
  std::swap(a->value, b->value);
  for (int32_t i = 0; i < kNodeSlots; ++i) std::swap(a->slots[i], b->slots[i]);
  b.Reset();  // b now holds a's old content
  if (Debugging > 1) {
    sWriteText("*Replaced:  ");
    ShoTreDeep(a.get(), 3, 99);
    sWriteLn();
  }
}

}  // namespace mox
