// The debug log: the file "DebugLog.txt" in the per-user log folder
// (host::LogFolder), made anew at every start, private to the user and never
// opened through a symbolic link. Every thread writes to it, one whole line
// (text and CR LF) at a time under " DebugLok". While it is open, DebugLogLine
// is the handler of WriteDebugLog (runtime/files/debug_log_hook.h), so code below
// the file layer logs through it too; DebugLogOpen and CloseDebugLog of that
// hook tell whether the log is open and close it. While it is open, every
// question the answer script answers (host/answers/answers.h) is logged as well.
#pragma once

#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Opens the log anew (closing one that is open); false when the log folder
// is unknown or the file cannot be made: one line on standard error says why,
// and the program runs without a log.
// CloseDebugLog (debug_log_hook.h) gives its record back and forgets it.
bool OpenDebugLog();

// The log's file record; null while the log is closed.
FileRec* DebugLogFile();

// Writes the characters of s (when not empty) and CR LF; flushes when the
// verbose-log switch (system flag bit 20) is on. Consumes s; does nothing
// more while the log is closed.
void DebugLogLine(Ref<Str> s);

}  // namespace mox
