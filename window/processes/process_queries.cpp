// The process list as the window manager's callers read it.
#include "window/processes/process_queries.h"

#include <algorithm>

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_line.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
// Answers questions about the process list and writes it to the debug log. The queries walk the
// list from its head on each call and keep nothing between calls. ProcListDump writes one line per
// process and hands a checkpoint trace, where there is one, to DumpTrace.
constexpr int32_t kThisModule = kModWindows;
constexpr int32_t kMostEntries = 77;
constexpr int32_t kLineWidth = 80;

void DumpTrace(IntArray* trace) {
  int32_t count = trace->Data()[0];
  Ref<Str> line = CatFormInt(MakeStr("  st= ", 0, static_cast<uint32_t>(MOX_HERE)), count, nullptr);
  line = StrCatText(0, std::move(line), " ");
  // The whole count word is logged, but just its low 20 bits limit the entries. Element 0 is the
  // count word itself, so entries start at 1.
  int32_t entries = std::min(count & 0xFFFFF, kMostEntries);
  for (int32_t d = 1; d <= entries; ++d) {
    // Once the text passes 80 characters, each further entry has a line of its own.
    if (StrLength(line.get()) > kLineWidth) line = StrCatText(0, std::move(line), "\n    ");
    // The call takes a reference of its own, so the process keeps the one it holds on the trace.
    line = StrCat(0, std::move(line), TraceEntry(MakeStr(" ", 0, 0), Ref<IntArray>::Retain(trace), d));
  }
  WriteDebugLog(std::move(line));
}

}  // namespace

int32_t ProcCount() {
  int32_t n = 0;
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    int32_t code = p->code.load();
    // A process that has ended has code 0 and so is not counted.
    if (code > kNoProcessCode && code != kSysProcessCode) ++n;
  }
  return n;
}

int32_t ProcCodeAt(int32_t n) {
  ProcessRec* me = CurrentProcess();
  if (n == 0) return ProcessCode(me);
  // With the list A, caller, C, n = 1 gives A, n = 2 gives C and n = 3 gives 0. 'Sys!' and ended
  // processes take up a number here, so ProcCount is not the upper limit for n. A negative n runs
  // off the end and gives 0.
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    if (p == me) continue;
    if (--n == 0) return p->code.load();
  }
  return 0;
}

ProcessRec* ParentProcess() {
  ProcessRec* me = CurrentProcess();
  return me == nullptr ? nullptr : me->parent;
}

void ProcListDump() {
  if (!DebugLogOpen()) return;
  for (ProcessRec* p = ProcessListHead(); p != nullptr; p = p->next) {
    LogLine(" => ")
        .Text(CodeToStr(p->code.load()))
        .Text(" '")
        .Text(ProcessName(p))
        .Text("' p= ")
        .Text(CodeToStr(ProcessCode(p->parent)))
        .Text(" ")
        .Text(CodeToStr(ProcessCode(p->next)))
        .Text(" ")
        .Int(p->awaited_level.load())
        .Write();
    if (p->trace != nullptr) DumpTrace(p->trace);
  }
}

}  // namespace mox
