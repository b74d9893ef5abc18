// Calls that the window manager forwards to a document window's call-back object.
#include "window/windows/call_forwarding.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/platform/window_list.h"
#include "window/events/input_handlers.h"
#include "window/windows/redraw.h"
#include "window/events/senders.h"

namespace mox {
namespace {
// Routes numbered operations between the window manager and the WindowOps object in a window's
// `callback` field. WgtCallFwd resolves the window and picks the virtual to call; the helpers
// around it start an answer at 0 and pass its address, so without a window or call-back the result
// is 0. WinWgtOps leads back the other way: its first operation ends in DoWinOp, which acts on the
// window itself.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<WinWgtOps> RegWinWgtOps;

}  // namespace

constinit const ClassBlock kWinWgtOpsBlock{&kWindowOpsBlock};

WinWgtOps::WinWgtOps() { BecomeClass(kWinWgtOpsWords, kWinWgtOpsCode, &kWinWgtOpsBlock); }

int32_t WinWgtOps::OpsCode() { return FourCC("wWgt"); }

// `out` is an input here: its value becomes the datum, and nothing is written back through it.
void WinWgtOps::FirstOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out) {
  DoWinOp(op, window, x, y, out != nullptr ? *out : 0);
}

void WgtCallFwd(int32_t op, const ObjectHeader* window_or_id, ObjectHeader* x, int32_t y, int32_t* out) {
  Checkpoints cp("WgtCallFwd", MOX_HERE);
  WindInfo* window = FindDocWindow(window_or_id);
  if (window == nullptr || window->callback == nullptr) return;
  WindowOps* ops = window->callback;
  // Tested before the other negatives, which would otherwise answer with OpsCode. With a WinWgtOps
  // call-back this ends in DoWinOp type 3, a redraw with *out as its flags.
  if (op == -3) {
    ops->FirstOp(3, window, nullptr, 0, out);
  } else if (op >= 0) {
    ops->SecondOp(op, window, x, y, out);
  } else if (out != nullptr) {
    *out = ops->OpsCode();
  }
}

WidgetName WidgetNameOf(const ObjectHeader* object) {
  // The kind test comes before the cast, since only objects from kKindBase up are treated as
  // BaseObject.
  if (IsNullRef(object) || object->Kind() < kKindBase) return {0, 0};
  const auto* base = static_cast<const BaseObject*>(object);
  if (!IsA(base, &kWidgitBlock)) return {0, 0};
  const auto* widget = static_cast<const Widgit*>(base);
  // A window record stands for itself; any other widget is named through its owner window.
  const ObjectHeader* window = IsA(widget, &kWindInfoBlock) ? widget : widget->window;
  int32_t number = 0;
  WgtCallFwd(-1, window, nullptr, 0, &number);
  return {widget->kind, number};
}

int32_t WinCallTest(ObjectHeader* x, const ObjectHeader* window_or_id) {
  int32_t answer = 0;
  WgtCallFwd(2, window_or_id, x, 0, &answer);
  return answer & 1;
}

int32_t WgtCallOp4(ObjectHeader* x, const Widgit* widget, int32_t datum) {
  int32_t answer = 0;
  if (!IsNullRef(widget)) WgtCallFwd(4, widget->window, x, datum, &answer);
  return answer;
}

void DoWinOp(int32_t type, WindInfo* window, ObjectHeader* other, int32_t, int32_t datum) {
  Checkpoints cp("DoWinOp", MOX_HERE);
  if (IsNullRef(window)) return;
  switch (type) {
    case 1: Mouse_InDocX(window->handle, 1); break;
    case 3: DrawMyWindow(datum, nullptr, window); break;
    case 4: SetWinZ(window, other); break;
    // Operation 5 is not negative, so it reaches SecondOp, which WinWgtOps leaves empty; it cannot
    // loop back here.
    case 5: WgtCallFwd(5, window, other, 0, nullptr); break;
    default: break;
  }
}

}  // namespace mox
