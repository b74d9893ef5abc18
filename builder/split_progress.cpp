/*
 * Shows the split's progress and ends the process when the dialog reports a cancel. PacifyMe is
 * called from the long loops and limits itself by the clock, while a forced call passes at once.
 * The dialog is made on the first update that gets through and reused through SplitProgress.
 */
#include "builder/split_progress.h"

#include <utility>

#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "host/system/threads.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/format/clock_values.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/file_rec.h"
#include "runtime/files/file_utils.h"
#include "runtime/format/form_int.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_status.h"
#include "runtime/text/str_concat.h"
#include "window/widgets/progress_dialog.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;
}  // namespace

void QuitCancelledSplit() {
  Checkpoints cp("QuitSplit", MOX_HERE);
  SetRunFailed();
  // The debug log stays open for the lines of the process end.
  for (FileRec* rec = FileListHead(); rec != nullptr; rec = rec->next.load()) {
    if (IsOpenFile(rec) && rec != DebugLogFile()) FileClose(rec);
  }
  cp.At(MOX_HERE);
  QuitMyProcess();
  // The process had already ended: end this thread.
  host::EndCurrentThread();
}

void PacifyMe(int32_t force, Ref<Str> text) {
  Checkpoints cp("PacifyMe", MOX_HERE);
  int32_t now = NowSeconds();
  CalledOften();
  // An update at second 100 sets NextPacify to 101, so unforced calls within the same second
  // return here.
  if (force == 0 && now < NextPacify) return;
  NextPacify = now + 1;
  cp.At(MOX_HERE);
  if (SplitProgress == nullptr) SplitProgress = NewProgress(nProcs, nullptr);
  // Without a dialog the split simply goes on, and the next due call tries again to make one.
  if (SplitProgress == nullptr) return;
  WindInfo* shown = nullptr;
  // A given text is shown with progress 0; otherwise the package status is shown with SoFar as the
  // progress.
  if (text) {
    shown = ProgressMsg(SplitProgress, 0, std::move(text));
  } else {
    Ref<Str> status = CatNum(CatNum(MakeStr("Pkg#", 0, 0), PkgN, MakeStr(" = ", 0, 0)), PkSz, nullptr);
    shown = ProgressMsg(SplitProgress, SoFar, std::move(status));
  }
  if (shown == nullptr) QuitCancelledSplit();
}

}  // namespace mox
