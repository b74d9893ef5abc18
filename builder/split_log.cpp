/*
 * Sends finished log lines to their outlets and formats procedures for them. General lines and
 * list headers go through LimitedLog, lines about single procedures straight to WriteDebugLog, and
 * errors to stderr and LogError. LogProcList filters the positions by width and progress, then has
 * ProcLine build each line from the procedure table. Its callee part expects record indexes in the
 * callee fields, so it makes sense only after NumberProcs.
 */
#include "builder/split_log.h"

#include <cstdio>
#include <string>
#include <utility>

#include "builder/proc_table.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_options.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

// Widths of LogProcList: from 100 every word is shown, below 72 placed
// procedures may be left out, up to 65 unplaced ones too.
constexpr int32_t kFullWidth = 100;
constexpr int32_t kFilterWidth = 72;
constexpr int32_t kNarrowWidth = 65;

std::string Chars(Ref<Str> s) { return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string(); }

std::string Form(int32_t n) { return Chars(FormInt(n)); }

std::string ProcLine(int32_t i, int32_t width) {
  TablePos p{i};
  std::string line = Chars(ProcNameNo("_ ", i));
  if (width >= kFullWidth) line += " (" + Form(GetProcData(p, -1)) + ")";
  line += " =" + Form(GetProcData(p, kPkgMark)) + " @" + Form(GetProcData(p, kTextOffset)) + " +" +
          Form(GetProcData(p, kTextSize));
  int32_t len = GetProcData(p, kRecLen);
  if (width >= kFullWidth) line += " *" + Form(len);
  // Starts at len - 2 to pass over the spare last word: a line of 3 items has length 9 and its
  // callees in fields 7 and 6, shown in that order.
  for (int32_t f = len - 2; f >= kFirstCallee; --f) {
    if (static_cast<int32_t>(line.size()) >= width) {
      line += " ..";
      break;
    }
    TableRec callee{GetProcData(p, f)};
    line += " #" + Form(GetProcData(callee, kProtoNo));
    if (width >= kFullWidth) line += "/" + Form(callee.value);
  }
  return line + " ";
}

}  // namespace

void SplitLog(LogLine& line) { LimitedLog(line.Take()); }

void SplitProcLog(LogLine& line) { WriteDebugLog(line.Take()); }

void SplitError(LogLine& line) {
  Ref<Str> text = line.Take();
  // Printed before the text is moved into LogError. The explicit length bounds the output by the
  // string's own count.
  std::fprintf(stderr, "moxc: %.*s\n", StrLength(text.get()), text ? text->Chars() : "");
  LogError(std::move(text));
}

Ref<Str> ProcNameNo(const char* prefix, int32_t p) {
  LogLine text(prefix);
  if (p <= 0) return text.Text("0").Take();
  int32_t number = GetProcData(p, kProtoNo);
  if (p <= nProcs) text.Int(p);
  text.Text(" #");
  if (number <= 0) return text.Text("0").Take();
  return text.Int(number).Text(": ").Text(ProtoLine(number)).Take();
}

Ref<Str> PkSzText(int32_t flag) {
  if (flag == 0) return nullptr;
  return CatNum(CatNum(MakeStr(" PkSz = ", 0, 0), PkSz, MakeStr(" TotSz = ", 0, 0)), TotSz, nullptr);
}

void LogProcList(Ref<Str> header, int32_t width) {
  Checkpoints cp("LogProcList", MOX_HERE);
  LimitedLog(std::move(header));
  if (!SplitTracing() && width < kFullWidth) return;
  int32_t limit = 0;
  // While PkSz is 0 the current package is still empty, so the one before it stays visible: with
  // PkgN = 5 the limit is 4 and packages 1 to 3 are hidden before SoFar. Above the narrow width
  // the limit stays 0 and hides nothing.
  if (width <= kNarrowWidth) limit = PkSz == 0 ? PkgN - 1 : PkgN;
  for (int32_t i = 1; i <= nProcs; ++i) {
    cp.At(MOX_HERE);
    CalledOften();
    // Written ahead of the filters, so the divider appears even if the procedure at SoFar is left
    // out.
    if (i == SoFar) WriteDebugLog(MakeStr("----", 0, 0));
    int32_t mark = GetProcData(TablePos{i}, kPkgMark);
    if (width < kFilterWidth) {
      if (mark == 0 && width <= kNarrowWidth) continue;
      if (mark > 0 && mark < limit && i < SoFar) continue;
    }
    std::string line = ProcLine(i, width);
    WriteDebugLog(MakeStr(line.data(), static_cast<int32_t>(line.size()), 0));
  }
}

}  // namespace mox
