// Calls that the window manager forwards to a document window's call-back
// object (the record's `callback`, a WindowOps): numbered operations whose
// meaning is the call-back's. The manager uses 0 (draw the content: x the
// content, y its kind), 2 (a yes/no question about x), 4 (a question about x
// with y), 5 (from DoWinOp), 8 (an event x offered to the window: bit 0 of
// the answer = handled), 10 (the state dump) and 11 (a tracked item).
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/format/format_hooks.h"
#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "window/windows/framework_classes.h"

namespace mox {

// Forwards to the call-back object of the window (a record or an id carried
// in a reference slot; a live 'Wind', 'Dlog' or 'mDlg'): op -3 calls its
// first operation with 3; op 0 and above its second operation (op, window,
// x, y, out); any other negative op puts its OpsCode into *out. Nothing
// without such a window or call-back object.
void WgtCallFwd(int32_t op, const ObjectHeader* window_or_id, ObjectHeader* x, int32_t y, int32_t* out);

// A widget or window as the log texts name it: its kind and what its
// window's call-back object answers to the name request (operation -1).
// The log-text hook of runtime/format/format_hooks.h.
WidgetName WidgetNameOf(const ObjectHeader* widget);

// Bit 0 of the answer (starting at 0) of operation 2 about x.
int32_t WinCallTest(ObjectHeader* x, const ObjectHeader* window_or_id);

// The answer (starting at 0) of operation 4 about x with the datum, on the
// widget's owner window.
int32_t WgtCallOp4(ObjectHeader* x, const Widgit* widget, int32_t datum);

// The window manager's own operations on a window: 1 the window's mouse
// handling (Mouse_InDocX), 3 a redraw (DrawMyWindow with the datum as its
// flags), 4 brings the window to the front with `other` behind it (SetWinZ),
// 5 forwards operation 5 about `other`. Other types and a null window:
// nothing. The fourth argument is not read.
void DoWinOp(int32_t type, WindInfo* window, ObjectHeader* other, int32_t unused, int32_t datum);

constexpr int32_t kWinWgtOpsCode = 34;
constexpr int32_t kWinWgtOpsWords = 2;
extern const ClassBlock kWinWgtOpsBlock;

// The call-back whose first operation is DoWinOp (the datum read from out,
// 0 without one); OpsCode 'wWgt'.
class WinWgtOps : public WindowOps {
 public:
  WinWgtOps();
  int32_t OpsCode() override;
  void FirstOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out) override;
};

}  // namespace mox
