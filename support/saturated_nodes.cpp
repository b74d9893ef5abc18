/*
 * Frees saturated tree nodes in two passes: first their slots, then the nodes.
 */
#include "support/saturated_nodes.h"

#include <utility>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/ref.h"

namespace mox {

void FreeSaturatedNodes(std::vector<trees*>& nodes) {
  auto saturated = [](const trees* t) { return t->IsPermanent() && KindOf(t) >= kKindTree; };
  for (trees* t : nodes) {
    if (!saturated(t)) continue;
    for (trees*& slot : t->slots) Ref<trees> held = Ref<trees>::Adopt(std::exchange(slot, nullptr));
  }
  // A separate pass, because listed nodes may hold one another: every slot is emptied before any
  // node is freed.
  std::erase_if(nodes, [&](trees* t) {
    if (!saturated(t)) return false;
    TypedDeleter<trees>(t);
    return true;
  });
}

}  // namespace mox
