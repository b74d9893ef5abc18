// Native windows of the display: classes, creation and destruction, frame and
// client rectangles with fixed frame metrics, visibility, z-order, activation,
// focus, mouse capture, scroll bars, the pointer and per-window words.
//
// Rectangles: a top-level window's frame is in screen coordinates, a child's in
// its parent's client coordinates; the client rectangle is the frame less the
// caption, frame edges, menu bar and shown scroll bars. A window without a
// parent and without kStylePopup always has a caption.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

struct WindowClass {
  std::string name;  // compared without case
  WindowProc proc;
  Brush background = Brush::kNone;  // what BeginPaint erases with
};
// False for an empty name, a name in use or no procedure.
bool RegisterWindowClass(const WindowClass& window_class);

struct WindowParams {
  std::string class_name;
  std::string text;  // title, or a control's text
  uint32_t style = 0;
  int32_t x = kUseDefault;  // the frame; kUseDefault for x places, for width sizes
  int32_t y = kUseDefault;
  int32_t width = kUseDefault;
  int32_t height = kUseDefault;
  WindowHandle parent = 0;  // kStyleChild: the parent; otherwise the owner, if any
  MenuHandle menu = 0;      // top-level windows: the menu bar
  int32_t control_id = 0;   // child windows
};

// Sends WM_CREATE (p2: the WindowParams; a result of -1 refuses the window), WM_SIZE
// and WM_MOVE, and shows the window when the style has kStyleVisible. The
// whole client area starts invalid. 0 on failure.
WindowHandle CreateWindow(const WindowParams& params);
// Sends WM_DESTROY to the window, then to its owned windows and children,
// and frees them with their timers and their menu bar (unless a window that
// stays shows the same bar).
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// The default handling of a message: WM_PAINT paints (erasing and drawing the
// controls), WM_CLOSE destroys the window, a left press on the close box sends
// WM_CLOSE (its release is taken by that press), WM_SETCURSOR over the client
// area sets the arrow and answers 1; everything else answers 0.
MsgResult DefaultWindowProc(WindowHandle window, uint32_t message, WParam p1, LParam p2);

enum class ShowMode {
  kHide,
  kShow,            // top-level windows also come to the front and are activated
  kShowNoActivate,  // shown where it is in the z-order
};
// Whether the window was visible before. A shown window's client area is
// invalidated; hiding the active window activates the front visible one.
bool ShowWindow(WindowHandle window, ShowMode mode);
bool IsWindowVisible(WindowHandle window);

// Moves the frame (parent client coordinates for children) and sends WM_MOVE
// and WM_SIZE when the client's origin or size changed. A changed client size
// invalidates the whole client area; `repaint` invalidates it in any case.
bool MoveWindow(WindowHandle window, const Rect& frame, bool repaint);
// The frame in screen coordinates; all zero for an unknown window.
Rect WindowRect(WindowHandle window);
// {0, 0, width, height} of the client area.
Rect ClientRect(WindowHandle window);
Point ClientToScreen(WindowHandle window, Point client);
Point ScreenToClient(WindowHandle window, Point screen);
// The frame that gives the client rectangle to a window of this style, with or
// without a menu bar (scroll bars are not counted).
Rect FrameRectForClient(const Rect& client, uint32_t style, bool menu);
// The part of the window under a screen point (kHit... of messages.h).
int32_t HitTestWindow(WindowHandle window, Point screen);
// The deepest visible window under a screen point, front first.
WindowHandle WindowAtScreenPoint(Point screen);
Size ScreenSize();

// Brings a top-level window to the front of the z-order without activating it.
bool RaiseWindow(WindowHandle window);
// Top-level windows, the front one first.
std::vector<WindowHandle> ZOrder();
// Makes a visible top-level window the active one: WM_ACTIVATE goes to the
// window losing it (kActivateInactive), then to this one (`how`).
bool ActivateWindow(WindowHandle window, uint32_t how);
WindowHandle ActiveWindow();
// The window that gets key input when none is named; the previous one.
WindowHandle SetFocus(WindowHandle window);
WindowHandle FocusWindow();
WindowHandle SetMouseCapture(WindowHandle window);
void ReleaseMouseCapture();
WindowHandle MouseCapture();
// Whether it was enabled; disabled windows get no mouse or key input.
bool SetWindowEnabled(WindowHandle window, bool enabled);
bool IsWindowEnabled(WindowHandle window);

bool SetWindowText(WindowHandle window, const std::string& text);
std::string WindowText(WindowHandle window);
std::string WindowClassName(WindowHandle window);
uint32_t WindowStyle(WindowHandle window);
// The word a window keeps for its user; the previous value.
intptr_t SetWindowUserData(WindowHandle window, intptr_t value);
intptr_t WindowUserData(WindowHandle window);
WindowHandle ParentOf(WindowHandle window);
WindowHandle OwnerOf(WindowHandle window);
int32_t ControlIdOf(WindowHandle window);
// Child windows in the order they were made.
std::vector<WindowHandle> ChildWindows(WindowHandle window);
WindowHandle ChildWithId(WindowHandle parent, int32_t control_id);

// Scroll bars (kHorizontalBar, kVerticalBar). A style with kStyleVScroll or
// kStyleHScroll starts that bar shown with the range 0..100. An empty range
// (min = max) hides the bar; showing or hiding one changes the client size.
bool SetScrollRange(WindowHandle window, int32_t bar, int32_t min, int32_t max);
bool GetScrollRange(WindowHandle window, int32_t bar, int32_t* min, int32_t* max);
// The previous position; the new one is clamped into the range.
int32_t SetScrollPosition(WindowHandle window, int32_t bar, int32_t pos);
int32_t ScrollPosition(WindowHandle window, int32_t bar);
bool ShowScrollBar(WindowHandle window, int32_t bar, bool show);
bool ScrollBarShown(WindowHandle window, int32_t bar);

// The pointer: its shape (the previous one) and its screen position.
PointerShape SetPointerShape(PointerShape shape);
PointerShape CurrentPointerShape();
Point PointerPosition();

}  // namespace host
