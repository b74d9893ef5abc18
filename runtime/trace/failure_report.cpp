// The failure report.
#include "runtime/trace/failure_report.h"

#include <cstdio>

#include "runtime/hooks/alert_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_failure.h"
#include "runtime/trace/run_status.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_splice.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {

constinit StaticString kLinePrefix(" > ");
constinit StaticString kMain(" main ");
constinit StaticString kWentWrong("Something went wrong");
constinit StaticString kGoodbye("G'Bye");

// Into the debug log; to standard error while no log is installed.
void ReportLine(Ref<Str> line) {
  if (DebugLogOpen()) {
    WriteDebugLog(std::move(line));
  } else {
    std::fprintf(stderr, "%s\n", line ? line->Chars() : "");
  }
}

// The top 16 entries, from the top down, repeated until a line holds " main "
// past its start (at most three times more).
void ReportTrace() {
  for (int32_t i = 16; i < 64; ++i) {
    Ref<Str> line = TraceLine(kLinePrefix.ref(), i);
    bool main_reached = OffsetOf(kMain.ref(), line.Share()) > 0;
    ReportLine(std::move(line));
    if (main_reached) break;
  }
}

void Report(bool with_trace) {
  SetRunFailed();
  if (with_trace) ReportTrace();
  ShowAlert(kWentWrong.ref(), FourCC("Stop"), 2);
  ShowAlert(kGoodbye.ref(), FourCC("Stop"), 1);
  QuitMyProcess();
}

}  // namespace

void CatchAllReport() { Report(true); }

void ThrowErr(int32_t code) {
  bool log_was_open = DebugLogOpen();
  if (log_was_open) {
    WriteDebugLog(StrCatText(0, TextCatStr(0, "!? ---- ", CodeToStr(code)), " ----"));
    CloseDebugLog();
  }
  Report(!log_was_open);
  throw RunTimeFailure{code};
}

}  // namespace mox
