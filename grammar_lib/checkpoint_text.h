// The current checkpoint entry as library traces show it (the MoxStack
// writes it after every traced push and pop). The checkpoint trace of a
// process is kept by the process layer, which installs the reader of its top
// entry here; until then there is no entry and traces show nothing for it.
#pragma once

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// The text of the current checkpoint entry; null when there is none.
using CheckpointTextFn = Ref<Str> (*)();

// Installs the reader; null removes it.
void SetCheckpointText(CheckpointTextFn reader);

// The installed reader's text, or null.
Ref<Str> CurrentCheckpointText();

}  // namespace mox
