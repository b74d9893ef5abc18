// Opening a framework window: a new native window of the program's class, or
// the record and native window of a closed window whose 5 seconds have
// passed. The client area ends up exactly at the bounds asked for.
#include <atomic>
#include <string>

#include "host/display/display_windows.h"
#include "runtime/objects/ch4_codes.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/format/clock_values.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_props.h"
#include "window/windows/window_handlers.h"
#include "window/windows/window_numbers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;

std::atomic<int32_t> default_size{kUnsetPosition};

bool IsBlankId(int32_t id) { return id <= kBlankId; }

int32_t Pack(int32_t high, int32_t low) { return ShiftLeft(high, 16) | (low & 0xFFFF); }

// The menu bar for a window of the kind: the 'MBar' record's bar when it
// heads the window list and the kind is 'Wind' or 'mDlg'; else 0.
host::MenuHandle MenuFor(int32_t kind) {
  if (kind != FourCC("Wind") && kind != FourCC("mDlg")) return 0;
  WindInfo* head = NextWindow(nullptr);
  return head != nullptr && head->kind == FourCC("MBar") ? head->handle : 0;
}

// The first closed window, taken off the free list, when its time is up.
WindInfo* TakeDueClosedWindow() {
  WindInfo* first = DeferredWindows();
  if (first == nullptr || NowSeconds() < first->destroy_due) return nullptr;
  return TakeDeferredWindow();
}

Ref<WindInfo> Reuse(WindInfo* w, Ref<Str> title, int32_t kind, int32_t owner_code) {
  if (!host::IsWindow(w->handle)) return nullptr;
  if (IsBlankId(w->id)) w->id = NextWinNum(1);
  w->kind = kind;
  w->owner_code = owner_code;
  w->widget_counter = FourCC("0000");
  w->flags = 0;
  w->colour_word = 0;
  w->destroy_due = 0;
  w->busy = 0;
  w->drop_target = 0;
  w->next_sibling = nullptr;
  w->parent = nullptr;
  Ref<Widgit>::Adopt(w->first_child).Reset(MOX_HERE);
  w->first_child = nullptr;
  w->document = nullptr;
  w->prop18 = kUnsetPosition;
  if (DebugLogOpen()) {
    LogLine("# ReW ")
        .Int(w->id)
        .Text(" ")
        .Int(kind)
        .Text(" '")
        .Text(title.Share())
        .Text("' ")
        .Int(owner_code)
        .Write();
  }
  SetTitleWord(w, std::move(title));  // the native window's text too
  LinkWindowRec(w, kind);
  return Ref<WindInfo>::Retain(w);
}

Ref<WindInfo> CreateNew(const RectAngle* bounds, Ref<Str> title, const std::string& text, int32_t style, int32_t kind,
                        int32_t owner_code, host::MenuHandle menu) {
  host::WindowParams params;
  params.class_name = ProgramName();
  params.text = text;
  params.style = static_cast<uint32_t>(style);
  params.menu = menu;
  if (!IsNullRef(bounds)) {
    host::Rect frame =
        host::FrameRectForClient({bounds->left, bounds->top, bounds->right, bounds->bottom}, params.style, menu != 0);
    params.x = frame.left;
    params.y = frame.top;
    params.width = frame.right - frame.left;
    params.height = frame.bottom - frame.top;
  }
  host::WindowHandle handle = host::CreateWindow(params);
  if (handle == 0) return nullptr;
  host::SetWindowUserData(handle, menu);
  if ((params.style & host::kStyleHScroll) != 0 && host::ScrollPosition(handle, host::kHorizontalBar) != 0) {
    host::SetScrollPosition(handle, host::kHorizontalBar, 0);
  }
  Ref<WindInfo> w = NewWindowRec(title.Share(), kind, owner_code, handle, bounds);
  if (!w) {
    host::DestroyWindow(handle);
    return nullptr;
  }
  if (IsBlankId(w->id)) w->id = NextWinNum(1);
  if (DebugLogOpen()) {
    LogLine("# New ")
        .Int(w->id)
        .Text(" ")
        .Int(kind)
        .Text(" [")
        .Int(params.y)
        .Text(",")
        .Int(params.x)
        .Text(",")
        .Int(params.height)
        .Text(",")
        .Int(params.width)
        .Text("]")
        .Text(std::move(title))
        .Text(" ")
        .Int(host::ScrollPosition(handle, host::kHorizontalBar))
        .Text(" ")
        .Int(owner_code)
        .Write();
  }
  return w;
}

// A window opened without bounds takes the default size, at its client
// area's place when it fits on the screen there, else at the top left.
void PlaceWithoutBounds(WindInfo* w, bool fresh) {
  host::Point origin = host::ClientToScreen(w->handle, {0, 0});
  host::Rect client = host::ClientRect(w->handle);
  if (fresh) {
    w->saved_position = 0;
    if (default_size.load() == kUnsetPosition) default_size.store(Pack(client.bottom, client.right));
  }
  int32_t size = default_size.load();
  if (size == kUnsetPosition) return;
  int32_t height = size >> 16;
  int32_t width = static_cast<int16_t>(size & 0xFFFF);
  host::Size screen = host::ScreenSize();
  if (origin.x + width > screen.width || origin.y + height > screen.height) origin = {0, 0};
  host::MoveWindow(w->handle, {origin.x, origin.y, origin.x + width, origin.y + height}, false);
}

// Moves and sizes the native window by the differences between its client
// area and the bounds.
void FitToBounds(WindInfo* w, const RectAngle* bounds) {
  host::Point origin = host::ClientToScreen(w->handle, {0, 0});
  host::Rect client = host::ClientRect(w->handle);
  int32_t dx = bounds->left - origin.x;
  int32_t dy = bounds->top - origin.y;
  int32_t dw = (bounds->right - bounds->left) - client.right;
  int32_t dh = (bounds->bottom - bounds->top) - client.bottom;
  if (dx == 0 && dy == 0 && dw == 0 && dh == 0) return;
  host::Rect frame = host::WindowRect(w->handle);
  host::MoveWindow(w->handle, {frame.left + dx, frame.top + dy, frame.right + dx + dw, frame.bottom + dy + dh}, false);
}

}  // namespace

int32_t DefaultWinSize() { return default_size.load(); }

void SetDefaultWinSize(int32_t size) { default_size.store(size); }

Ref<WindInfo> OpenWinWin(const RectAngle* bounds, Ref<Str> title, int32_t style, int32_t kind, int32_t owner_code) {
  Checkpoints cp("OpenWinWin", MOX_HERE);
  std::string text = title ? std::string(title->Chars(), title->Length()) : std::string(ProgramName());
  host::MenuHandle menu = MenuFor(kind);
  Ref<WindInfo> w;
  bool fresh = false;
  if (menu != 0) {
    if (WindInfo* closed = TakeDueClosedWindow()) {
      cp.At(MOX_HERE);
      w = Reuse(closed, title.Share(), kind, owner_code);
      if (!w) return nullptr;
    }
  }
  if (!w) {
    cp.At(MOX_HERE);
    w = CreateNew(bounds, std::move(title), text, style, kind, owner_code, menu);
    if (!w) return nullptr;
    fresh = true;
  }
  cp.At(MOX_HERE);
  if (IsNullRef(bounds)) {
    PlaceWithoutBounds(w.get(), fresh);
  } else {
    FitToBounds(w.get(), bounds);
  }
  Rectify_MyWin(w->handle, 0);
  return w;
}

}  // namespace mox
