// Draw requests for widget trees and the renderer's small window routines.
#include "window/drawing/draw_walk.h"

#include "runtime/format/log_line.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"
#include "runtime/platform/window_list.h"
#include "runtime/trace/checkpoints.h"
#include "window/requests/async_msg.h"
#include "window/state/small_routines.h"
#include "window/widgets/widgets.h"
#include "window/windows/call_forwarding.h"
#include "window/windows/kind_checks.h"
#include "window/windows/redraw.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModWindows;

// constinit has the string built at compile time, so OneBlank can hand it out even during static
// initialisation.
constinit StaticString kOneBlank(" ");

}  // namespace

void DrawParts(Widgit* widget) {
  if (IsNullRef(widget)) return;
  // The caller keeps its own reference, and each request is given a new one. The parent is
  // requested before its children, and a widget with the hold flag again after its whole subtree.
  ReqDraw(Ref<Widgit>::Retain(widget));
  for (Widgit* child = widget->first_child; !IsNullRef(child); child = child->next_sibling) DrawParts(child);
  if ((widget->flags & kWgtHoldDrawing) != 0) ReqDraw(Ref<Widgit>::Retain(widget));
}

void DrawEvent(const Event* event) {
  Checkpoints cp("DrawEvent", MOX_HERE);
  if (IsNullRef(event) || event->what != FourCC("Draw")) return;
  WindInfo* window = FindDocWindow(WindowIdRef(event->data2));
  // An id without a window and a hidden window both end here, before the drawing window is
  // changed.
  if (window == nullptr || (window->flags & kWinVisible) == 0) return;
  SetDrawWin(window);
  for (Widgit* w = window->first_child; !IsNullRef(w); w = w->next_sibling) DrawParts(w);
}

int32_t DrawWindNow(int32_t flags, WindInfo* window) { return DrawMyWindow(flags, nullptr, window); }

void ReleaseHold(WindInfo* window) {
  if (!IsNullRef(window)) SetDrawHold(window, 0);
}

int32_t IsWinKind(int32_t code) {
  return code == FourCC("Dlog") || code == FourCC("MBar") || code == FourCC("Wind") ? 1 : 0;
}

WindowOps* DefaultWinOps(WindowOps* ops) {
  bool made = false;
  if (IsNullRef(ops)) {
    // The initialiser runs once, at the first call with null, and only that call sets made and
    // logs " new". Capturing made by reference is sound because the lambda runs at once and is not
    // kept. Later null calls share the same object, and a caller's own object is logged as "
    // kept".
    static WindowOps* const shared = [&made]() -> WindowOps* {
      made = true;
      return NewClassObj<WinWgtOps>();
    }();
    ops = shared;
  }
  if (ops != nullptr) LogLine(" (DefWinOp) ").Int(ops->OpsCode()).Text(made ? " new" : " kept").Write();
  return ops;
}

Ref<Str> OneBlank(int32_t) { return kOneBlank.ref(); }

WindInfo* AsWindowOf(int32_t, const ObjectHeader* window_or_id) { return AsWindow(window_or_id); }

}  // namespace mox
