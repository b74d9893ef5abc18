// The split's progress: the progress dialog, updated at most once a second,
// and the poll. A cancelled dialog ends the run.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Polls (CalledOften); unless force, does nothing before NextPacify. Shows
// the text (consumed) with the bar at 0, or without a text "Pkg#<PkgN> =
// <PkSz>" with the bar at SoFar. The dialog is made on the split's first
// update; when it cannot be made nothing is shown. When the user cancelled
// it, the process quits (QuitCancelledSplit).
void PacifyMe(int32_t force, Ref<Str> text);

// The end of a cancelled split: the run marked failed, every open file
// record closed (the debug log stays open for the process end's lines), the
// process quit. Never returns.
[[noreturn]] void QuitCancelledSplit();

}  // namespace mox
