/*
 * Answers a paint request without drawing, by an empty begin and end pair.
 */
#include "runtime/platform/cant_paint.h"

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"

namespace mox {

int32_t CantPaint(NativeHandle window, host::PaintRecord* paint, int32_t code) {
  host::PaintRecord record = host::BeginPaint(window);
  host::EndPaint(window, record);
  // The caller's copy describes a paint that has already ended, so it is for information only.
  if (paint != nullptr) *paint = record;
  if (DebugLogOpen()) WriteDebugLog(CatNum(MakeStr("? ---- CantPaint ", 0, 0), code, nullptr));
  return 0;
}

}  // namespace mox
