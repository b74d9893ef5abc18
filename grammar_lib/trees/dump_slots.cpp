// Dump slots: up to 16 trees a trace watches.
#include "grammar_lib/trees/dump_slots.h"

#include <array>
#include <utility>

#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

struct DumpSlot {
  Ref<trees> tree;
  int32_t line_mark = 0;  // the line count before which t is shown abbreviated
};

std::array<DumpSlot, kDumpSlots> slots;

}  // namespace

bool fndumpslot(Ref<trees> t, int32_t i) {
  if (i < 0 || i >= kDumpSlots) return false;
  DumpSlot& slot = slots[static_cast<size_t>(i)];
  slot.tree = std::move(t);
  slot.line_mark = 0;
  return true;
}

bool FindDumpSlot(Ref<trees> t, __int__* box) {
  int32_t found = -1;
  for (int32_t i = 0; i < kDumpSlots; ++i) {
    DumpSlot& slot = slots[static_cast<size_t>(i)];
    // Compares identity, not content: an equal tree at another address is not found.
    if (slot.tree.get() == t.get()) {
      slot.tree.Reset();
      found = i;
      break;
    }
  }
  PutBox(box, found);
  return true;
}

// t must not be null, since a null would match every empty slot and its serial is read below.
bool ShowSlotLabels(const trees* t) {
  for (int32_t i = 0; i < kDumpSlots; ++i) {
    DumpSlot& slot = slots[static_cast<size_t>(i)];
    if (slot.tree.get() != t) continue;
    sWriteC('{');
    sWriteI(i);
    sWriteC('}');
    if (Debugging < 3 && slot.line_mark > DebugLineCount()) {
      sWriteI(TreeNumber(t->serial));
      sWriteText(Debugging > 1 ? "<..>" : "..");
      return true;
    }
    slot.line_mark = WrapAdd(DebugLineCount(), kDumpSlotLines);
  }
  return false;
}

void ClearDumpSlots() {
  for (DumpSlot& slot : slots) {
    slot.tree.Reset();
    slot.line_mark = 0;
  }
}

}  // namespace mox
