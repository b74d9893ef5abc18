// The debug channel: the trace levels and the writers of trace text.
#include "grammar_lib/channels/debug_channel.h"

#include <string>

#include "grammar_lib/compile/abort_guard.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/static_data.h"

namespace mox {
namespace {

// Gathers trace text in one static line and hands it to the debug log when the line ends. The
// writers reserve columns through AppnDebug before they add characters, because reserving may end
// the current line. The characters held and the columns reserved are counted apart, and they
// differ once text has been dropped.
constexpr int32_t kLineLimit = 255;
constexpr int32_t kBlankBreak = 64;
constexpr int32_t kAnyBreak = 112;
constexpr int32_t kRuleColumn = 77;
constexpr int32_t kIntColumns = 7;
constexpr int32_t kRunawayTrace = 2000000;

constinit StaticString kRunaway("RunawayTrace");

char line[kLineLimit];
int32_t line_length = 0;
int32_t lines = 0;

void Append(std::string_view chars) {
  // With 250 characters held, 5 more fit and 6 are dropped. Columns the caller has reserved stay
  // counted either way.
  if (line_length + static_cast<int32_t>(chars.size()) > kLineLimit) return;
  chars.copy(line + line_length, chars.size());
  line_length += static_cast<int32_t>(chars.size());
}

// The string writer of the debug channel: the columns reserved, then the
// text unless the line cannot take it whole.
void WriteDebugString(std::string_view chars) {
  if (chars.empty()) return;
  AppnDebug(static_cast<int32_t>(chars.size()));
  Append(chars);
}

}  // namespace

int32_t Debugging = 0;
int32_t NoisyScan = 0;
int32_t LogColumn = 0;
int32_t TraceVolume = 0;

void SysDBchar(char c) {
  // Without the cast, codes from 128 up would be negative where char is signed and would end the
  // line like control characters.
  if (static_cast<unsigned char>(c) >= 32) {
    Append(std::string_view(&c, 1));
    return;
  }
  if (line_length > 0) WriteDebugLog(MakeStr(line, line_length, 0));
  line_length = 0;
  LogColumn = 0;
  CalledOften();
}

void AppnDebug(int32_t n) {
  // The sign marks a place where the line may break. At column 70 a word of 5 runs on to 75, but a
  // blank (-1) ends the line and leaves column 1. At 115 the word itself is turned to -5 and
  // starts the new line.
  if (n > 0 && LogColumn >= kAnyBreak) n = -n;
  if (n < 0) {
    if (LogColumn > kBlankBreak) sWriteLn();
    n = -n;
  }
  LogColumn += n;
  TraceVolume += n;
  if (TraceVolume >= kRunawayTrace) {
    // Cleared before sWriteLn, which comes back through AppnDebug and would otherwise meet the
    // limit again without end.
    TraceVolume = 0;
    sWriteLn();
    DeferAbortWith(kRunaway.ref());
  }
}

void sWriteC(char ch) {
  AppnDebug(ch == ' ' ? -1 : 1);
  SysDBchar(ch);
}

void sWriteText(std::string_view chars) { WriteDebugString(chars); }

void sWriteS(Ref<Str> s) {
  if (!s || s->Length() <= 0) return;
  std::string_view chars(s->Chars(), static_cast<size_t>(s->Length()));
  if (Debugging < 0 && chars.front() == '+') {
    Debugging = 0;
    sWriteLn();
    WriteDebugString(std::string(32, '+'));
    sWriteLn();
  }
  WriteDebugString(chars);
  if (LogColumn > kRuleColumn && chars.front() == ')') sWriteLn();
}

void sWriteI(int32_t n) {
  AppnDebug(kIntColumns);
  Append(std::to_string(n));
  // Gives back the unused columns: 42 written at column 10 reserves up to 17, then settles at 12.
  // The trace volume keeps the full 7.
  LogColumn = line_length;
}

void sWriteLn() {
  // With the column at 0 first, the AppnDebug call inside sWriteC finds nothing to break and
  // cannot call back here.
  LogColumn = 0;
  sWriteC('\n');
  ++lines;
}

void sWriteB(bool b) { sWriteText(b ? "true" : "false"); }

void ShoInt(int32_t n) {
  sWriteC(' ');
  sWriteI(n);
}

void ShoBool(bool b) { sWriteText(b ? " true" : " false"); }

std::string_view DebugLineText() { return std::string_view(line, static_cast<size_t>(line_length)); }

int32_t DebugColumn() { return LogColumn; }

int32_t DebugLineCount() { return lines; }

void ResetDebugLine() {
  // Text still waiting in the line is discarded, not written to the log.
  line_length = 0;
  LogColumn = 0;
  TraceVolume = 0;
}

void ClearDebugChannel() {
  ResetDebugLine();
  lines = 0;
}

}  // namespace mox
