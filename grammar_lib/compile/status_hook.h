// What the compile asks of the status window, which the window system owns
// and installs at start-up. Until then a status line goes to standard error,
// a title change does nothing and there is no status window to place.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

struct StatusHooks {
  void (*status_msg)(Ref<Str> text) = nullptr;
  void (*retitle)(Ref<Str> title) = nullptr;
  // StatWinLocn's questions: whether the status window is shown, the status
  // object (null: none), its window (null: none), and moving a window to a
  // packed top << 16 | left position.
  bool (*shown)() = nullptr;
  const ObjectHeader* (*status_object)() = nullptr;
  const ObjectHeader* (*window_of)(const ObjectHeader* status) = nullptr;
  void (*move_window)(const ObjectHeader* window, int32_t top_left) = nullptr;
};

// Installs the routines; a null member puts the stand-in in its place.
void InstallStatusHooks(const StatusHooks& hooks);

// Shows the text (consumed) on the status line.
void StatusLine(Ref<Str> text);
// Sets the status window's title (consumed) when the window exists.
void RetitleStatus(Ref<Str> title);

bool StatusWindowShown();
const ObjectHeader* StatusObject();
const ObjectHeader* StatusWindowOf(const ObjectHeader* status);
void MoveStatusWindow(const ObjectHeader* window, int32_t top_left);

}  // namespace mox
