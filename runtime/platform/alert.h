// Alerts: a message box with coded buttons, from any thread. Off the GUI
// thread the box travels as request 2076 'MsBx'.
//
// The kind is a four-character code: 'Qstn' question icon, 'Stop' stop icon
// (modal to the whole program), 'Bang' exclamation icon, any other code above
// four blanks (as a signed number) the information icon, four blanks, zero or
// a negative code no icon. The buttons word holds three 3-bit fields at bits
// 8-10, 4-6 and 0-2, each a button code (1 OK, 2 Cancel, 3 No, 4 Yes; other
// values ignored); the field at bits 0-2 names the default button. 0 means OK
// alone. The box shown is one of OK, OK/Cancel, Yes/No and Yes/No/Cancel: the
// largest whose buttons are all named.
#pragma once

#include <cstdint>

#include "runtime/objects/int32.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kAlertOk = 1;
constexpr int32_t kAlertCancel = 2;
constexpr int32_t kAlertNo = 3;
constexpr int32_t kAlertYes = 4;

constexpr int32_t kKindQuestion = FourCC("Qstn");
constexpr int32_t kKindStop = FourCC("Stop");
constexpr int32_t kKindBang = FourCC("Bang");
constexpr int32_t kKindNone = FourCC("    ");

// Shows the box with the text (consumed) and returns the code of the button
// pressed (0 for anything else). When the GUI thread cannot take the request
// (no main window), nothing is shown and the answer is 0.
int32_t Alert(Ref<Str> text, int32_t kind, int32_t buttons);

// The native message box style for a kind and a buttons word.
uint32_t AlertStyle(int32_t kind, int32_t buttons);

// True while an alert box is up.
bool MessageBoxUp();

}  // namespace mox
