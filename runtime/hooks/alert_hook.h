// The run time shows alerts through the window system, which sits above it:
// the window system installs its Alert here at start-up. Until then an alert
// writes its text to standard error and answers the default button.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Alert kinds are four-character codes: 'Stop', 'Note', 'Caut', 'Qstn'.
using AlertFn = int32_t (*)(Ref<Str> text, int32_t kind, int32_t buttons);

void SetAlertHandler(AlertFn handler);

// Shows the alert (consumes the text) and returns the answer code.
int32_t ShowAlert(Ref<Str> text, int32_t kind, int32_t buttons);

}  // namespace mox
