// Redraw requests of a window.
#include "window/windows/redraw.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/trace/trace.h"
#include "runtime/platform/modifier_keys.h"
#include "window/windows/call_forwarding.h"
#include "window/windows/framework_classes.h"
#include "window/windows/kind_checks.h"
#include "window/events/senders.h"
#include "window/widgets/widget_classes.h"

namespace mox {
namespace {
// Serves requests to draw a window's content anew. DrawMyWindow lets AskToDraw decide, on the main
// process, whether the call-back object is run, then invalidates the window and returns the
// decision as a code. SetDrawHold controls the flag that AskToDraw tests first.
constexpr int32_t kThisModule = kModWindows;

bool HasOwnPixels(const Widgit* content) {
  if (!IsA(content, &kFormDocBlock)) return false;
  const auto* doc = static_cast<const FormDoc*>(content);
  // RedrawIfUnfit sets drawn_width to 0 when a drawing no longer fits, so from then on this
  // answers false and the content can be asked to draw again.
  return doc->drawn_width != 0 && doc->pix_buf != nullptr;
}

int32_t AskToDraw(int32_t flags, WindInfo* window) {
  if ((window->flags & kHoldDrawing) != 0) return kDrawHeld;
  Widgit* content = window->first_child;
  if (IsNullRef(content) || !IsContentKind(content->kind)) return kDrawNoContent;
  if ((content->flags & kContentDrawing) == 0) return kDrawContentIdle;
  if (HasOwnPixels(content)) return kDrawOwnPixels;
  // Through the call forwarding: only a live framework window is asked.
  WgtCallFwd(0, window, content, flags, nullptr);
  return kDrawAsked;
}

}  // namespace

int32_t DrawMyWindow(int32_t flags, const RectAngle*, WindInfo* window) {
  Checkpoints cp("DrawMyWindow", MOX_HERE);
  if (IsNullRef(window)) return kDrawNotMain;
  int32_t code = kDrawNotMain;
  // On another process, or with no current process, the code stays kDrawNotMain and the content's
  // drawing code is not run there.
  if (ProcessRec* me = CurrentProcess(); me != nullptr && me == MainProcess()) code = AskToDraw(flags, window);
  if ((CurrentModifierWord() & kModCapsLock) != 0 && DebugLogOpen()) {
    LogLine("% DrawMyWin ")
        .Text(CodeToStr(window->id))
        .Text(" ")
        .Int(code)
        .Text(TraceLine(MakeStr(" -- ", 0, static_cast<uint32_t>(MOX_HERE)), 18))
        .Text(TraceLine(MakeStr(" ", 0, static_cast<uint32_t>(MOX_HERE)), 17))
        .Write();
  }
  // This also runs for a held window: holding stops the call-back, not the invalidation.
  InvalRect(window, nullptr);
  return code;
}

void SetDrawHold(WindInfo* window, int32_t flag) {
  if (IsNullRef(window)) return;
  if (flag != 0) {
    window->flags |= kHoldDrawing;
    return;
  }
  // The flag must be cleared before the call, or AskToDraw would still answer kDrawHeld and the
  // content would not be drawn.
  window->flags &= ~kHoldDrawing;
  DrawMyWindow(0, nullptr, window);
}

}  // namespace mox
