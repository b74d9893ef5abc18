// How a compile ends on an error, the runaway guards and the poll.
#include "grammar_lib/compile/abort_guard.h"

#include <string>
#include <utility>

#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/module_init.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "host/system/threads.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_status.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "runtime/files/system_utils.h"
#include "runtime/text/text_utils.h"
#include "runtime/trace/trace.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr int32_t kStackLineEntries = 13;

constinit StaticString kMemoryFailed("** Memory Failed ** ):");
constinit StaticString kPrefix("====>> ");

ErrorReport error_report = nullptr;

Ref<Str> abort_message;
void (*abort_drop)() = nullptr;

bool StartsWith(const Str* s, char c) { return !IsNullRef(s) && s->Length() > 0 && s->Chars()[0] == c; }

bool SameNoCase(const Str* a, const Str* b) {
  return CompareNoCase(a->Chars(), a->Length(), b->Chars(), b->Length()) == 0;
}

// Only the bare words count, in any letter case; a longer message that contains them is kept as it
// is.
bool IsSyntaxError(const Str* s) {
  constexpr char kText[] = "syntax error";
  return !IsNullRef(s) && CompareNoCase(s->Chars(), s->Length(), kText, sizeof kText - 1) == 0;
}

// The message as the report shows it: a '?' message puts its last word on
// the clipboard; every message but one starting with '=' gets the arrow; no
// message names the checkpoints the compile stood at.
Ref<Str> ReportMessage(Ref<Str> message) {
  if (!message) {
    return StrCat(0, TextCatStr(0, "====>> Syntax error ", TraceLine(nullptr, 0)),
                  TraceLine(MakeStr(" ", 0, 0), 2));
  }
  // Tested before the arrow goes on, which would make '=' the first character. A message that
  // already has the arrow gets no second one.
  if (StartsWith(message.get(), '?')) ClipText(LastWord(message.Share()));
  if (!StartsWith(message.get(), '=')) message = StrCat(0, kPrefix.ref(), std::move(message));
  return message;
}

// "Stk:" and the nonterminal stack, bottom first: a run of one number shows
// it up to nine times and then "..."; the entries of the current depth and
// of the greatest depth are always shown; the part of the deepest excursion
// above the current depth follows the current depth and " ++".
void DumpNtStack() {
  sWriteText("Stk:");
  int32_t p = 0;
  int32_t r = 0;
  int32_t k = 0;
  for (int32_t j = 0; j <= kRunawayDepth && j < NtMaxDepth; ++j) {
    ++r;
    // An entry equal to p counts as a repeat; p 0 breaks the run so that these two entries are
    // shown. Twelve 5s at depth 12 give nine 5s, "...", one entry skipped and the last 5.
    if (j == NtMaxDepth - 1 || j == NtDepth - 1) p = 0;
    int32_t v = NtStackEntry(j);
    if (v != p) {
      p = v;
      r = 0;
    } else if (r > 9) {
      continue;
    }
    // The first line takes 14 entries; a wrapped line holds 15, as its first entry leaves k at 0.
    if (k > kStackLineEntries) {
      sWriteLn();
      k = 0;
    } else {
      ++k;
    }
    sWriteC(' ');
    if (r == 9) {
      sWriteText("...");
    } else {
      sWriteI(p);
    }
    // With depth 3 and greatest depth 5, the first three entries are followed by a line "3 ++"
    // that holds the other two.
    if (j == NtDepth - 1 && NtMaxDepth > NtDepth) {
      sWriteLn();
      sWriteI(NtDepth);
      sWriteText(" ++");
      k = 0;
    }
  }
}

void DumpIoRing() {
  sWriteText("I/O: ");
  for (char c : IoRingText()) sWriteC(c);
}

}  // namespace

int32_t DeferAbort = 0;
int32_t AbortCount = 0;

Str* PendingAbortMessage() { return abort_message.get(); }

void DeferAbortWith(Ref<Str> message) {
  abort_message = std::move(message);
  DeferAbort = 1;
}

int32_t MemoryFailed() {
  DeferAbortWith(kMemoryFailed.ref());
  return 0;
}

int32_t AbortInt(Ref<Str> message, int32_t line, int32_t code) {
  TraceVolume = 0;
  sWriteLn();
  if (line > 0) {
    sWriteText("Died at line ");
    sWriteI(line);
  }
  sWriteText(" with #");
  sWriteI(code);
  // Abortit does not return, so the deferral below runs for a nonzero line only; a negative one is
  // deferred without "Died at line".
  if (line == 0) Abortit(std::move(message));
  DeferAbortWith(std::move(message));
  return 0;
}

void BeginErrorLine() {
  ErrorCapture = 1;
  ErrorLine.Reset();
}

void LogAbort(const Str* message) {
  sWriteLn();
  if (!StartsWith(message, '=')) sWriteText("====>> ");
  sWriteS(Ref<Str>::Retain(const_cast<Str*>(message)));
  sWriteText(" near MOX line ");
  sWriteI(SourceLineNumber());
  // Abortit passes the message with its arrow on, as ErrorLine has, so the same text is not logged
  // twice.
  if (ErrorLine && (IsNullRef(message) || !SameNoCase(ErrorLine.get(), message))) {
    sWriteLn();
    sWriteS(ErrorLine.Share());
  }
  sWriteLn();
}

void SetAbortDropHook(void (*drop)()) { abort_drop = drop; }

void SetErrorReportHook(ErrorReport report) { error_report = report; }

int32_t SourceLineNumber() { return WrapAdd(SrcPos >> 12, 1); }

void ReportCompileError(std::string_view message, int32_t line) {
  if (error_report == nullptr) return;
  error_report(GrammarPath ? std::string(GrammarPath->Chars(), static_cast<size_t>(GrammarPath->Length())) : "", line,
               std::string(message));
}

void Abortit(Ref<Str> message) {
  int32_t kept = AbortCount;
  // A pending message is the earlier error and wins over the argument. The message and the flag
  // are cleared before the steps below, so that a guard reached from them does not start Abortit
  // again.
  if (DeferAbort != 0 && abort_message) message = std::move(abort_message);
  abort_message.Reset();
  DeferAbort = 0;
  TraceVolume = 0;
  if (PendingStatus) ShowMyMsg(std::move(PendingStatus), 0);
  sWriteLn();
  LogLine("* Aborting ").Text(message.Share()).Write();
  CompileState = 3;
  // Null makes ReportMessage build the text with the checkpoints; the line logged above still
  // shows the original words.
  if (IsSyntaxError(message.get())) message.Reset();
  message = ReportMessage(std::move(message));
  // Counted before WriteLx below, whose poll returns at once while AbortCount is above 0.
  AbortCount = WrapAdd(AbortCount, 1);
  LogAbort(message.get());
  if (message) {
    std::string_view shown(message->Chars(), static_cast<size_t>(message->Length()));
    std::string_view prefix(kPrefix.chars, static_cast<size_t>(kPrefix.length));
    // The hook gets the text without the arrow: "====>> Bad rule" goes out as "Bad rule".
    if (shown.starts_with(prefix)) shown.remove_prefix(prefix.size());
    ReportCompileError(shown, SourceLineNumber());
  }
  // A captured error line went to the output as it was collected, so the message is written only
  // when there is none.
  if (!ErrorLine) {
    WriteLx();
    WriteS(message.Share());
  }
  // The dumps must come before MoxEnd and the reset below, while the log is open and the stack
  // still holds its entries.
  DumpNtStack();
  sWriteLn();
  DumpIoRing();
  sWriteLn();
  MoxEnd();
  SetRunFailed();
  // kept is the count before this abort: 0 means the first since the reset, and only that one
  // beeps and shows the alert.
  if (kept == 0) {
    Beep();
    Beep();
    ShowAlert(std::move(message), kStopAlert, 0);
  } else {
    CompileStartTime = 0;
  }
  ModuleInitialization(-1);
  if (abort_drop != nullptr) abort_drop();
  LastImportName.Reset();
  ExpectedInputSuffix.Reset();
  LibraryPath.Reset();
  SetFlagPair(1);
  QuitMyProcess();
  // Abortit is declared noreturn, so the thread ends here if QuitMyProcess comes back.
  host::EndCurrentThread();
}

// With AbortCount 0 the next abort counts as the first and shows its alert again.
void ResetAbortState() {
  abort_message.Reset();
  DeferAbort = 0;
  AbortCount = 0;
  PollCount = 0;
  LastSystemState = 0;
  ResetNtStack();
}

}  // namespace mox
