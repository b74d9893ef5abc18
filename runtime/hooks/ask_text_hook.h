// The one-line text question belongs to the dialogs of the platform layer,
// above the run time; it installs its question here at start-up. Until then
// no dialog can be shown and a question answers its default text.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Asks with the prompt, offering the default; returns the answer or null.
// Consumes prompt and default_text.
using AskTextFn = Ref<Str> (*)(Ref<Str> prompt, Ref<Str> default_text, int32_t flags);

// Installs the question; null restores the stand-in.
void SetAskTextHandler(AskTextFn handler);

Ref<Str> AskUserText(Ref<Str> prompt, Ref<Str> default_text, int32_t flags);

}  // namespace mox
