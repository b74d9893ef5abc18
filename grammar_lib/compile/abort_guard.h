// How a compile ends on an error, the runaway guards and the poll.
//
// Abortit is the one way a compile ends on an error: its report goes to the
// debug log and the output, the channels close, the stop alert shows on the
// first abort, the library is reset and the compile process quits. An error
// found where the compile cannot unwind sets the pending abort (DeferAbort
// with its message); the next guard (EnterEx, fnmsgout, fntcheckpoint) turns
// it into Abortit. EnterEx keeps the stack of nonterminals entered and stops
// a runaway recursion at depth 9999. CalledOften is the poll of every loop:
// at most every 100 ms it shows pending status text, hands the compile
// process's events on and asks "Cancel compile?" while the two cancel keys
// are held. Compile thread only; no lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kNtStackEntries = 10000;
constexpr int32_t kRunawayDepth = 9999;

// Set while an abort is pending; the message is PendingAbortMessage().
extern int32_t DeferAbort;
// Aborts and cancels since the last reset; while above 0 the poll returns
// at once.
extern int32_t AbortCount;
// Polls since the last I/O character, and in the whole run.
extern int32_t PollCount;
extern int32_t PollTotal;
// The monotonic millisecond time before which the poll does no full round
// (0: none). Not reset by the library reset.
extern int64_t NextPollTime;
// The system state read at the last poll.
extern int32_t LastSystemState;
// The depth of the nonterminal stack, its greatest depth since the reset,
// and the watch word EnterEx compares (0 after the reset).
extern int32_t NtDepth;
extern int32_t NtMaxDepth;
extern int32_t EnExWatch;

// The message of the pending abort (borrowed; null when none).
Str* PendingAbortMessage();

// Leaves an abort pending with the message (consumed); a later one replaces it.
void DeferAbortWith(Ref<Str> message);

// Leaves the abort "** Memory Failed ** ):" pending; returns 0.
int32_t MemoryFailed();

// Logs "Died at line " and the line (when line > 0), then " with #" and the
// code. A line of 0 aborts at once; otherwise the abort is left pending.
// Returns 0.
int32_t AbortInt(Ref<Str> message, int32_t line, int32_t code);

// Ends the compile (the message may be null; a pending message replaces
// it): "* Aborting " and the report in the debug log (the message, the
// nonterminal stack after "Stk:", the last characters of I/O after "I/O: "),
// the message in the output, MoxEnd, the stop alert on the first abort, the
// library reset, the run marked failed, and the compile process quit.
// Never returns.
[[noreturn]] void Abortit(Ref<Str> message);

// What a layer above shows of a compile's error: the grammar's path (empty
// when none was opened), the 1-based source line and the message.
using ErrorReport = void (*)(const std::string& path, int32_t line, const std::string& message);
void SetErrorReportHook(ErrorReport report);
// Hands the message and the line to the installed report (nothing without
// one). Abortit reports with the line of the source position.
void ReportCompileError(std::string_view message, int32_t line);
// The 1-based line of the source position.
int32_t SourceLineNumber();

// What a layer above holds for the compile's work and an abort drops with
// the library's stores (the splitter's text); null: nothing.
void SetAbortDropHook(void (*drop)());

// The report lines of the debug log: "====>> " (unless the message starts
// with '='), the message, " near MOX line " and the line of the source
// position, then the captured error line when it differs from the message.
void LogAbort(const Str* message);

// Starts the error-line capture of the output (ErrorLine dropped).
void BeginErrorLine();

// The poll that every loop of the library calls.
void CalledOften();

// A cancel the person confirmed: counted, and the abort "User killed" left
// pending for the next guard.
void ConfirmCancel();

// n > 0: enter nonterminal n; n < 0: leave nonterminal -n. Turns a pending
// abort into Abortit; aborts with "Runaway Recursion" at depth 9999 and on a
// leave that does not match the entry.
void EnterEx(int32_t n);

// Shows the text (consumed) on the status line and logs it as "{" text " "
// the time "}"; seconds 0 means now.
void ShowMyMsg(Ref<Str> text, int32_t seconds);

// Entry j of the nonterminal stack (0 outside it).
int32_t NtStackEntry(int32_t j);

// An empty nonterminal stack (all entries 0), depths and watch word 0.
void ResetNtStack();

// Back to the start state: nothing pending, no abort counted, an empty
// nonterminal stack, no poll counted since I/O (the library reset).
void ResetAbortState();

}  // namespace mox
