// What the poll and the abort ask of the window system and the document
// layer beyond what the window manager offers yet. Each has a stand-in until
// its owner installs the real routine:
// - the system state: bit 28 and the window manager's modifier field
//   (GetSysValue 74: 1 Caps Lock, 2 Shift, 4 Control, 8 the application key,
//   16 Alt, 32 Escape) in bits 0-5; the mouse buttons (bits 29-31) are not
//   read;
// - the wait cursor does nothing (the cursor belongs to the GUI thread, and
//   the poll runs on the compile thread: the window manager's routine asks
//   the GUI thread through a request);
// - the automatic handling of an event the poll took does nothing;
// - a text for the clipboard goes to the host clipboard as it is.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

struct PollHooks {
  int32_t (*system_state)() = nullptr;
  void (*busy_cursor)() = nullptr;
  void (*auto_event)(Event* event) = nullptr;
  void (*clip_text)(Ref<Str> text) = nullptr;
};

// Installs the routines; a null member puts the stand-in in its place.
void InstallPollHooks(const PollHooks& hooks);

// The state word: the modifier field in bits 0-5.
int32_t PollSystemState();
// Sets the wait cursor.
void PollBusyCursor();
// Hands an event the compile process took to the window system.
void PollAutoEvent(Event* event);
// Puts the text (consumed) on the clipboard.
void ClipText(Ref<Str> text);

}  // namespace mox
