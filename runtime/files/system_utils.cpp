// Small routines of generated code that reach the window system.
#include "runtime/files/system_utils.h"

#include "runtime/hooks/ask_text_hook.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_concat.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// System flag codes: bit | 32 sets the bit, bit | 64 clears it.
constexpr int32_t kSetBit = 32;
constexpr int32_t kClearBit = 64;
constexpr int32_t kQuietBit = 3;
constexpr int32_t kOddLevelBit = 25;
constexpr int32_t kLevel2or3Bit = 26;

constinit StaticString kMessagePrompt("Message for log:");
constexpr char kArrow[] = "====================================================================>> ";
static_assert(sizeof kArrow - 1 == 71);
// The highest length for which the start offset in LogUserMessage stays inside kArrow: 73 gives
// 64, while 74 would give 80, past its 71 characters.
constexpr int32_t kArrowedBelow = 74;

}  // namespace

int32_t OffsetByWinPos(const ObjectHeader* window, int32_t point) {
  if (IsNullRef(window)) return point;
  return AddPt(point, WindowPos(window));
}

// Level 0 clears both bits, 1 sets only the odd-level bit, 2 sets only bit 26 and 3 sets both.
// From 4 on bit 26 keeps its state and only the odd-level bit follows.
void SetFlagPair(int32_t level) {
  if (level < 2) {
    ChangeSysFlag(kClearBit | kLevel2or3Bit);
  } else if (level < 4) {
    ChangeSysFlag(kSetBit | kLevel2or3Bit);
  }
  ChangeSysFlag(((level & 1) != 0 ? kSetBit : kClearBit) | kOddLevelBit);
}

void QuietResLog() { ChangeSysFlag(kSetBit | kQuietBit); }

int32_t IsTopWindow(const ObjectHeader* window_or_id) { return TopLevelWindow(window_or_id) != nullptr ? 1 : 0; }

int32_t FromSysProcess(const ObjectHeader* event) {
  if (IsNullRef(event)) return 0;
  return SenderCodeOf(event) == FourCC("Sys!") ? 1 : 0;
}

void LogUserMessage() {
  Ref<Str> answer = AskUserText(kMessagePrompt.ref(), nullptr, 0);
  int32_t length = StrLength(answer.get());
  // Cuts the arrow from the left in steps of 16 so that short messages end near the same column. A
  // length of 9 gives offset 0 and 80 characters in all; 10 gives offset 16, so 55 arrow
  // characters and 65 in all.
  if (length < kArrowedBelow) answer = TextCatStr(0, kArrow + ((length + 6) & ~15), std::move(answer));
  WriteDebugLog(std::move(answer));
}

}  // namespace mox
