// The current checkpoint entry as library traces show it (the MoxStack
// writes it after every traced push and pop): the top entry of the calling
// thread's checkpoint trace, as TraceLine prints it; none while the trace is
// empty. Tests may install a reader of their own.
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The text of the current checkpoint entry; null when there is none.
using CheckpointTextFn = Ref<Str> (*)();

// Installs the reader; null restores the trace's own.
void SetCheckpointText(CheckpointTextFn reader);

// The reader's text, or null.
Ref<Str> CurrentCheckpointText();

}  // namespace mox
