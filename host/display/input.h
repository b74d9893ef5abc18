// Input injection for tests: each call queues what a person's action would
// give (as posted messages, in order) and keeps the key-state table and the
// pointer. Disabled or hidden windows get no input; a press in an inactive
// top-level window activates it first (kActivateClick). WM_SETCURSOR is sent
// before each mouse message unless the mouse is captured.
#pragma once

#include <cstdint>

#include "host/display/display_types.h"
#include "host/display/drop_targets.h"

namespace host {

// Key messages go to `target`, else the focus window, else the active window;
// false when there is none. Caps Lock's toggle flips on each press.
bool InjectKeyDown(int32_t key, WindowHandle target = 0);
bool InjectKeyUp(int32_t key, WindowHandle target = 0);
// WM_CHAR of one character.
bool InjectChar(int32_t ch, WindowHandle target = 0);

enum class MouseAction { kMove, kPress, kRelease, kDoubleClick };
enum class MouseButton { kNone, kLeft, kRight, kMiddle };

// A mouse message at a client point of the window (or of the capture window).
bool InjectMouse(MouseAction action, MouseButton button, WindowHandle window, Point client);
// A mouse message at a screen point: to the capture window, else to the
// deepest window there: a client message in a client area, a frame message
// (WM_NC..., p1 the hit code) on a frame. False over no window.
bool InjectMouseAtScreen(MouseAction action, MouseButton button, Point screen);
// A left press and release on a part of the frame (kHitCaption, kHitClose,
// kHitLeft, ...); false when the window has no such part.
bool InjectFrameClick(WindowHandle window, int32_t hit_code);
// A left press and release in the middle of a control.
bool InjectControlClick(WindowHandle control);
// Selects a combo box item and tells the parent (kComboSelectionChange).
bool InjectComboChoice(WindowHandle control, int32_t index);
// WM_HSCROLL or WM_VSCROLL with the scroll code and thumb position.
bool InjectScroll(WindowHandle window, int32_t bar, int32_t code, int32_t thumb);

// Chooses a menu bar command of the window: sends WM_ENTERMENULOOP and
// WM_EXITMENULOOP and, when the item is enabled, posts WM_COMMAND with its id.
// False when the window's menu bar has no such item or it is disabled.
bool InjectMenuCommand(WindowHandle window, int32_t id);
// The answer for the open popup, or the next one to open: the item position,
// or a cancel (menu_tracking.h).
void InjectPopupChoice(int32_t position);
void InjectPopupCancel();

// Drags data from outside the program onto the window at a screen point and
// lets go: its drop target gets enter, over and then drop, or leave when over
// allows no effect. The effect of the drop; kDropEffectNone without a target.
uint32_t InjectDrop(WindowHandle window, const DropData& data, Point screen, uint32_t key_state,
                    uint32_t allowed);

}  // namespace host
