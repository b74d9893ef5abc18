// What the poll and the abort ask of the window system, which sits above the
// grammar library and installs its own routines at start-up. Until then:
// - the system state is the modifier field of the run time's modifier word
//   (bits 16-21: 1 Caps Lock, 2 Shift, 4 Control, 8 the application key,
//   16 Alt, 32 Escape) in bits 0-5, with bit 28 set;
// - the wait cursor and the automatic handling of an event do nothing;
// - a text for the clipboard goes to the host clipboard as it is.
#pragma once

#include <cstdint>

#include "runtime/event.h"
#include "runtime/ref.h"
#include "runtime/strings.h"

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
int32_t GetSysState();
// Sets the wait cursor.
void BusyCursor();
// Hands an event the compile process took to the window system.
void AutoEvent(Event* event);
// Puts the text (consumed) on the clipboard.
void ClipText(Ref<Str> text);

// 1 when the application key and Escape (0x28) are both held in the state.
inline int32_t TwoModsDown(int32_t state) { return (state & 0x28) == 0x28 ? 1 : 0; }

}  // namespace mox
