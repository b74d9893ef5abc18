// The hand-over slots of GUI requests: a text, a rectangle and a widget that a
// worker leaves for the GUI thread (and the text question's answer on its way
// back). Each holds one counted reference or null, and is touched only by a
// thread that holds " GooLok": the requester fills the slots, takes the lock's
// protection into the request, and the GUI side moves the references out
// (the slot becomes null) before it lets the lock go.
#pragma once

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Replace the slot's reference (releasing the one it held). Consume.
void SetGooText(Ref<Str> text);
void SetGooRect(Ref<RectAngle> rect);
void SetGooWidget(Ref<Widgit> widget);

// Move the slot's reference out; the slot becomes null.
Ref<Str> TakeGooText();
Ref<RectAngle> TakeGooRect();
Ref<Widgit> TakeGooWidget();

}  // namespace mox
