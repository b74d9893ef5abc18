// The current checkpoint entry as library traces show it.
#include "grammar_lib/compile/checkpoint_text.h"

#include "runtime/trace/trace.h"

namespace mox {
namespace {

Ref<Str> TopEntry() {
  IntArray** slot = CurrentTraceSlot();
  if (slot == nullptr || *slot == nullptr || ((*slot)->Data()[0] & 0xFFFFF) == 0) return nullptr;
  return TraceLine(nullptr, 0);
}

CheckpointTextFn reader = &TopEntry;

}  // namespace

void SetCheckpointText(CheckpointTextFn fn) { reader = fn != nullptr ? fn : &TopEntry; }

Ref<Str> CurrentCheckpointText() { return reader(); }

}  // namespace mox
