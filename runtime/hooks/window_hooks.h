// The window system sits above the run time. The few run-time routines that
// ask about windows or change the system flag word go through these hooks,
// which the window system installs at start-up. Until then there are no
// windows and no flag word: flag changes are not kept and read as 0, window
// positions are 0 and no window is a top-level window.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

struct WindowHooks {
  int32_t (*set_sys_flag)(int32_t code);                       // the new flag word
  int32_t (*win_pos)(const ObjectHeader* window);              // top << 16 | left; 0 for null
  const ObjectHeader* (*as_window)(const ObjectHeader* window_or_id);  // live top-level window or null
  int32_t (*sys_flag_word)();                                  // the flag word, read without a lock
};

// Installs the hooks; a null member puts the stand-in in its place.
void InstallWindowHooks(const WindowHooks& hooks);

// Sets, clears, toggles or reads a bit of the system flag word (the window
// system's SetSysFlag codes); returns the new flag word.
int32_t ChangeSysFlag(int32_t code);

// The system flag word as it stands, read without taking a lock (log
// switches are read so, also while " EvenLok" is held).
int32_t SysFlags();

// The window's top-left position, packed top << 16 | left; 0 for null.
int32_t WindowPos(const ObjectHeader* window);

// The live top-level window named by a window record or a window id carried
// in a reference slot, or null.
const ObjectHeader* TopLevelWindow(const ObjectHeader* window_or_id);

}  // namespace mox
