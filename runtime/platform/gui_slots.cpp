/*
 * Keeps the hand-over slots as raw pointers that own their references: a setter leaks its argument
 * into the slot, and a taker adopts the reference back out.
 */
#include "runtime/platform/gui_slots.h"

#include <utility>

namespace mox {
namespace {

// Written only under " GooLok".
Str* GooText = nullptr;
RectAngle* GooRect = nullptr;
Widgit* GooWidget = nullptr;

template <class T>
void Replace(T*& slot, Ref<T> value) {
  // Adopting the old pointer into a local releases it at scope end, after the slot already holds
  // the new value.
  Ref<T> old = Ref<T>::Adopt(std::exchange(slot, value.Leak()));
}

template <class T>
Ref<T> Take(T*& slot) {
  return Ref<T>::Adopt(std::exchange(slot, nullptr));
}

}  // namespace

void SetGooText(Ref<Str> text) { Replace(GooText, std::move(text)); }
void SetGooRect(Ref<RectAngle> rect) { Replace(GooRect, std::move(rect)); }
void SetGooWidget(Ref<Widgit> widget) { Replace(GooWidget, std::move(widget)); }

Ref<Str> TakeGooText() { return Take(GooText); }
Ref<RectAngle> TakeGooRect() { return Take(GooRect); }
Ref<Widgit> TakeGooWidget() { return Take(GooWidget); }

}  // namespace mox
