// Compile options, the start-up phase to log and the bounded log.
#include "grammar_lib/compile/compile_options.h"

#include <utility>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/registry_names.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "runtime/hooks/ask_text_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/text/parse_int.h"
#include "runtime/platform/registry_values.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/trace/run_status.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Options come from a bit word or the registry, and a phase number chosen at start-up decides when
// tracing begins. Registry options pass through a two-entry cache, so a value changed in the
// registry goes unseen while its number is cached. The status window's place is also kept in the
// registry between runs, and the bounded log ends a process that writes too much.
constexpr int32_t kShiftControl = 6;
constexpr int32_t kAppsOrAlt = 8 | 16;
constexpr int32_t kNoisyPhase = 1000;
constexpr int32_t kLogLimit = 44443;

// The last two negative options read: their numbers (previous in the high
// half, current in the low half) and values.
int32_t option_key = 0;
int32_t option_previous = 0;
int32_t option_current = 0;

int32_t ReadOption(int32_t n) {
  return StrToInt(GetReg(MakeStr(kMoxKey, 0, 0), TextCatStr(0, "Option", IntToStr(0, n))));
}

void LogPlace(int32_t step) {
  LogLine("StatWnLoc ").Int(step).Text(" = ").Int(MaxTraceDepth()).Write();
}

}  // namespace

int32_t OptionWord = 0x1000000;
int32_t LogLineCount = 0;
int32_t ErrorCount = 0;

int32_t CompileOption(int32_t n) {
  // The starting word 0x1000000 has only bit 24 set, so options 1 to 15 begin as 0.
  if (n >= 1 && n <= 15) return (OptionWord >> n) & 1;
  if (n >= 0) return 0;
  // The cast restores the sign: -3 is kept as 0xFFFD and reads back as -3. An empty half is 0 and
  // cannot match, since n is negative here.
  if (n == static_cast<int16_t>(option_key)) return option_current;
  if (n == option_key >> 16) return option_previous;
  // Reading -3 and then -5 makes the key 0xFFFDFFFB. A hit on the previous entry does not reorder
  // the two, so a third number drops the one read earlier. Numbers must fit in 16 signed bits to
  // be told apart.
  option_key = ShiftLeft(option_key, 16) | (n & 0xFFFF);
  option_previous = option_current;
  option_current = ReadOption(n);
  return option_current;
}

void ResetOptionCache() {
  option_key = 0;
  option_previous = 0;
  option_current = 0;
}

void SetLogPhase() {
  if (LogPhase >= 0) return;
  if ((PollSystemState() & kShiftControl) != kShiftControl) return;
  Ref<Str> answer = AskUserText(MakeStr("Log which startup phase?", 0, 0), MakeStr("-1", 0, 0), 0);
  if (!answer) return;
  LogPhase = StrToInt(std::move(answer));
  if (LogPhase >= kNoisyPhase) {
    NoisyScan = 1;
    WriteDebugLog(MakeStr("*NoisyScan* ", 0, 0));
    // An answer of 1003 leaves phase 3 with the scanner trace on; 1000 leaves 0, which starts
    // tracing just below.
    LogPhase -= kNoisyPhase;
  }
  if (LogPhase == 0) Debugging = PreMortemLevel;
}

void StatWinLocn(int32_t flag) {
  int32_t step = 1;
  const ObjectHeader* window = nullptr;
  if (StatusWindowShown()) {
    step = 2;
    const ObjectHeader* status = StatusObject();
    if (status != nullptr) {
      window = StatusWindowOf(status);
      step = 3;
    }
  }
  if (window == nullptr) {
    LogPlace(step);
    return;
  }
  if (flag == 1) {
    SaveReg(IntToStr(0, WindowPos(window)), MakeStr(kMoxKey, 0, 0), MakeStr("StatWin", 0, 0));
    LogLine(" = ").Int(MaxTraceDepth()).Write();
    return;
  }
  if ((PollSystemState() & kAppsOrAlt) != 0) return;
  int32_t place = StrToInt(GetReg(MakeStr(kMoxKey, 0, 0), MakeStr("StatWin", 0, 0)));
  step = 4;
  if (place == 0) {
    LogPlace(step);
    return;
  }
  // The offset lets one unsigned test cover a signed range: the low half passes from -1024 to 976,
  // and the high half below from -16 to 744.
  if ((WrapAdd(place, 0x400) & 0xFFFF) > 2000) return;
  step = 5;
  if ((WrapAdd(place >> 16, 16) & 0xFFFF) > 760) {
    LogPlace(step);
    return;
  }
  MoveStatusWindow(window, place);
}

void LimitedLog(Ref<Str> line) {
  WriteDebugLog(std::move(line));
  LogLineCount = WrapAdd(LogLineCount, 1);
  if (LogLineCount <= kLogLimit) return;
  WriteDebugLog(MakeStr("#### RunAway Log ####", 0, 0));
  Beep();
  SetRunFailed();
  QuitMyProcess();
}

int32_t LogError(Ref<Str> line) {
  LimitedLog(std::move(line));
  ErrorCount = WrapAdd(ErrorCount, 1);
  return 1;
}

}  // namespace mox
