#include "compiler/kit/tree_shapes.h"

namespace mox {

Ref<trees> ChildOf(const trees* t, int32_t k) {
  if (KindOf(t) != kKindTree || k < 0 || k >= kNodeSlots) return nullptr;
  return Ref<trees>::Retain(t->slots[k]);  // the slot's tree is counted, not the node
}

}  // namespace mox
