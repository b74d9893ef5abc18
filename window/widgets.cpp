#include "window/widgets.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;
}  // namespace

void WgtDestructo(Widgit* widget) {
  // Siblings by a loop and children by recursion: the depth is the tree's.
  while (!IsNullRef(widget)) {
    Widgit* next = widget->next_sibling;
    WgtDestructo(widget->first_child);
    widget->first_child = nullptr;
    widget->next_sibling = nullptr;
    Ref<Str>::Adopt(widget->text).Reset(MOX_HERE);
    widget->text = nullptr;
    widget = next;
  }
}

}  // namespace mox
