// Popup tracking. TrackPopupMenu is a modal loop: it sends WM_ENTERMENULOOP to
// the owner, waits for a choice while it keeps dispatching messages, sends
// WM_EXITMENULOOP, and then posts WM_COMMAND with the chosen item's id. A
// cancel (or a separator, a grayed or disabled item, a position out of range)
// posts no command, so the owner sees only the end of the menu loop.
//
// The choice comes, in this order, from a choice injected beforehand
// (InjectPopupChoice, InjectPopupCancel, input.h), then from the answerer.
// Without an answerer a popup is cancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

constexpr uint32_t kPopupRightButton = 0x0002;
constexpr uint32_t kPopupCentreAlign = 0x0004;

// Answers an open popup with the 0-based position of the chosen item, -1 for a
// cancel, or nothing to keep the popup open: the loop then dispatches the next
// message and asks again (an injected choice also ends the wait).
using PopupAnswerer = std::function<std::optional<int32_t>(MenuHandle popup, Point at)>;
void SetPopupAnswerer(PopupAnswerer answerer);

// False when the popup or the owner does not exist or a popup is already open;
// true once the popup was tracked, chosen or cancelled.
bool TrackPopupMenu(MenuHandle popup, uint32_t flags, Point at, WindowHandle owner);
bool PopupOpen();

// Every popup tracked since the display started, for tests.
struct PopupRecord {
  std::string items;  // the popup as DescribeMenu wrote it when it opened
  Point at;
  uint32_t flags;
  WindowHandle owner;
  int32_t chosen;     // the item position, or -1
};
std::vector<PopupRecord> TrackedPopups();

}  // namespace host
