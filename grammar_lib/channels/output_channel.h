// The output channel: the writers that put generated text out, and the two
// captures of what is written there. While a status line is captured
// (OutStatusLog set, fnmsgout) the output goes into it instead of the file,
// and the line becomes the status text when a control character ends it.
// While an error line is captured (ErrorCapture, BeginErrorLine) the output
// also collects in ErrorLine, which starts with "====>> ". While tracing
// (Debugging > 0 and no status line captured), output is echoed to the
// debug channel.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The status line being captured (null: none). A text holding one newline
// means "started, nothing written yet".
extern Ref<Str> OutStatusLog;
// Status text waiting to be shown, and the monotonic millisecond time
// before which no new status line is shown (0: none).
extern Ref<Str> PendingStatus;
extern int64_t StatusDueTime;

// The error-line capture.
extern int32_t ErrorCapture;
extern Ref<Str> ErrorLine;

// Writes one character to a channel: 0 or 3 the debug channel; the output
// channel (which is also channel 0 while no output is open) with its
// captures, the I/O ring (channel 2) and its file.
void FileCwrite(int32_t channel, char c);

// Writes a string (consumed) to a channel: the debug channel's string
// writer when it is the debug channel; the output channel's captures and
// file (newlines as CR LF) when it is the output channel. A number that is
// both (0 before the channels open) sends it both ways.
void FileWriteS(int32_t channel, Ref<Str> s);

// The writers of generated text (the output channel, echoed while tracing).
void WriteC(char c);
void WriteS(Ref<Str> s);  // consumes s; nothing for null

// The captures back to their start state (the library reset).
void ResetOutputCaptures();

}  // namespace mox
