// The display's tables: window classes, windows, the message queue, timers,
// menus, the key table and the pointer. One mutex guards them all; a window
// procedure is never called with it held. Internal to the display's sources.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/display/controls.h"
#include "host/display/drop_targets.h"
#include "host/display/display_types.h"
#include "host/display/menu_tracking.h"
#include "host/display/menus.h"
#include "host/display/paint.h"

namespace host::detail {

// Fixed frame metrics, so that window and client rectangles convert exactly.
constexpr int32_t kCaptionHeight = 20;
constexpr int32_t kMenuBarHeight = 20;
constexpr int32_t kScrollBarWidth = 16;
constexpr int32_t kSizingFrameWidth = 4;
constexpr int32_t kDialogFrameWidth = 3;
constexpr int32_t kBorderWidth = 1;
constexpr int32_t kCloseBoxWidth = 20;
constexpr int32_t kDefaultWidth = 480;
constexpr int32_t kDefaultHeight = 320;

struct ScrollBarState {
  int32_t min = 0;
  int32_t max = 0;
  int32_t pos = 0;
  bool shown = false;
};

struct ControlState {
  ControlKind kind = ControlKind::kPushButton;
  bool checked = false;
  bool pressed = false;
  int32_t sel_start = 0;
  int32_t sel_end = 0;
  std::vector<std::string> items;
  int32_t selected = -1;
};

struct ClassRec {
  std::string name;
  std::shared_ptr<const WindowProc> proc;
  Brush background = Brush::kNone;
};

struct WindowRec {
  WindowHandle handle = 0;
  std::string class_name;
  std::shared_ptr<const WindowProc> proc;
  Brush background = Brush::kNone;
  std::string text;
  uint32_t style = 0;
  WindowHandle parent = 0;  // child windows
  WindowHandle owner = 0;   // top-level windows
  int32_t control_id = 0;
  Rect rect{};              // the frame: screen coordinates, or the parent's client coordinates
  bool visible = false;
  bool enabled = true;
  intptr_t user_data = 0;
  MenuHandle menu = 0;
  int32_t menu_redraws = 0;
  ScrollBarState bars[2];
  Rect update{};            // the invalid part of the client area (a bounding rectangle)
  bool erase = false;
  int32_t surface_width = 0;  // top-level windows: the RGB surface of the client area
  int32_t surface_height = 0;
  std::vector<Rgb> surface;
  std::optional<ControlState> control;

  bool is_child() const { return (style & kStyleChild) != 0; }
};

// A message sent from another thread, waiting on the sender's stack.
struct SentRecord {
  WindowHandle window = 0;
  uint32_t message = 0;
  WParam p1 = 0;
  LParam p2 = 0;
  MsgResult result = 0;
  bool done = false;
  std::condition_variable cv;
};

struct TimerRec {
  int64_t period = 0;
  int64_t due = 0;
};

struct MenuRec {
  bool bar = false;
  std::vector<MenuItem> items;
};

struct State {
  std::mutex mu;
  std::condition_variable wake;  // the GUI thread waits on it for messages
  uint64_t rounds = 0;                 // queued messages the GUI thread has taken
  std::condition_variable round_done;  // other threads wait on it for the next round
  bool running = false;
  int32_t gui_thread = 0;
  Size screen{1024, 768};
  std::map<std::string, ClassRec> classes;  // by lower-case name
  std::map<WindowHandle, WindowRec> windows;
  WindowHandle next_window = 1;
  int32_t default_placements = 0;
  std::vector<WindowHandle> z_order;  // top-level windows, the front one first
  WindowHandle active = 0;
  WindowHandle focus = 0;
  WindowHandle capture = 0;
  std::deque<Message> posted;
  std::deque<SentRecord*> sent;
  bool quit = false;
  int32_t quit_code = 0;
  std::map<std::pair<WindowHandle, WParam>, TimerRec> timers;
  std::map<MenuHandle, MenuRec> menus;
  MenuHandle next_menu = 1;
  bool popup_open = false;
  std::deque<int32_t> popup_choices;
  PopupAnswerer popup_answerer;
  std::vector<PopupRecord> popups;
  uint8_t keys[256] = {};       // as input is injected
  uint8_t sync_keys[256] = {};  // as of the last key or button message taken
  Point pointer{};
  PointerShape pointer_shape = PointerShape::kArrow;
  std::optional<std::string> clipboard;
  std::map<WindowHandle, std::shared_ptr<const DropTarget>> drop_targets;
};

State& TheState();

// Everything below expects the caller to hold TheState().mu.

WindowRec* FindWindowRec(State& s, WindowHandle h);
MenuRec* FindMenuRec(State& s, MenuHandle m);

struct Insets {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
Insets FrameInsets(uint32_t style, bool menu, bool vbar, bool hbar);
Insets FrameInsetsOf(const WindowRec& w);
Size ClientSizeOf(const WindowRec& w);
// The client area in the coordinates of the frame's rectangle.
Rect ClientRectInParent(const WindowRec& w);
Point ClientOriginOnScreen(State& s, const WindowRec& w);
// The top-level window whose surface the window draws into, the client
// origin's place on that surface, and the part of the client area there that
// its ancestors leave visible.
WindowRec* SurfaceOwner(State& s, WindowRec& w, Point* origin, Rect* visible = nullptr);
bool ShownOnScreen(State& s, const WindowRec& w);
// The frame in screen coordinates, and the part of it under a screen point.
Rect FrameOnScreen(State& s, const WindowRec& w);
int32_t HitTest(State& s, const WindowRec& w, Point screen);

// The deepest visible window under a screen point, front first, or 0.
WindowHandle WindowAtLocked(State& s, Point screen);

// Adds a client rectangle to the update region (a control's goes to its
// parent) and wakes the GUI thread.
void AddUpdate(State& s, WindowRec& w, const Rect& client_rect, bool erase);
void ResizeSurface(WindowRec& w);
void RaiseInZOrder(State& s, WindowHandle h);

// Drawing on a surface through a context, clipped.
void FillLocked(State& s, const DrawContext& dc, const Rect& r, Rgb colour);
void FrameLocked(State& s, const DrawContext& dc, const Rect& r, Rgb colour);
DrawContext ContextLocked(State& s, WindowRec& w, const Rect& client_clip);

// A message for SendAll once the lock is dropped.
struct Outgoing {
  WindowHandle window;
  uint32_t message;
  WParam p1;
  LParam p2;
};

// The client geometry before a change; FinishGeometry compares, resizes the
// surface, invalidates and adds WM_MOVE and WM_SIZE to `out`.
struct Geometry {
  Point origin;
  Size size;
};
Geometry GeometryOf(State& s, const WindowRec& w);
void FinishGeometry(State& s, WindowRec& w, const Geometry& before, std::vector<Outgoing>* out);

// Without the lock.
MsgResult CallProc(WindowHandle h, uint32_t message, WParam p1, LParam p2);
void SendAll(const std::vector<Outgoing>& messages);
void Activate(WindowHandle h, uint32_t how);  // h = 0: nothing is active

std::string LowerCase(const std::string& text);

// Provided by the other display sources (lock held).
void RegisterControlClassesLocked(State& s);                                 // controls
std::optional<ControlState> ControlStateFor(const std::string& class_key, uint32_t style);
void DrawControlLocked(State& s, WindowRec& control, const Rect& parent_clip);
void DestroyMenuLocked(State& s, MenuHandle menu);                           // menus
void WriteMenuText(State& s, MenuHandle menu, int32_t indent, std::string* out);     // inspect
void ApplyInputToKeyStates(State& s, const Message& m);  // keys: a key or button message was taken
int64_t NextTimerDueLocked(State& s);  // timers: INT64_MAX for none
bool TakeDueTimerLocked(State& s, Message* out);

}  // namespace host::detail
