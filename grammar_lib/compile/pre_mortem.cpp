// The pre-mortem trace.
#include "grammar_lib/compile/pre_mortem.h"

#include <algorithm>
#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/registry_names.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/text/parse_int.h"
#include "runtime/platform/registry_values.h"
#include "runtime/text/small_utils.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_chunks.h"
#include "runtime/trace/trace.h"
#include "runtime/hooks/window_hooks.h"

namespace mox {
namespace {

// Leaves a trail in the registry from which a later run on the same input can start tracing just
// where the earlier one stopped. PreMoStartChek turns the input into a negative checksum and
// passes it to PreMoCheckPoint, which arms a target or prepares a record; later positive
// checkpoints then either reach that target or overwrite the record. The sign of the argument is
// what tells these uses apart.
constexpr int32_t kRequestLogOn = 52;    // SetSysFlag: bit 20 set
constexpr int32_t kEventLogLoud = 67;    // SetSysFlag: bit 3 cleared
constexpr int32_t kTraceEntry = 17;
constexpr int32_t kMaxSumBytes = 33333;
constexpr int32_t kShownChars = 55;

Ref<Str> pre_mo_text;

void LogCheck(int32_t k, const char* mark) {
  LogLine("#@#@# PreMoChek ").Int(k).Text(mark).Text(TraceLine(nullptr, kTraceEntry)).Write();
}

void Arm(int32_t checksum) {
  pre_mo_text = GetReg(MakeStr(kMoxKey, 0, 0), MakeStr("PreMoTrig", 0, 0));
  // The value has the form "checksum checkpoint". On a match its second word becomes the target;
  // otherwise the text is rebuilt as the new checksum and a blank, ready for a checkpoint to be
  // appended.
  if (pre_mo_text && StrToInt(pre_mo_text.Share()) == checksum) {
    PreMoTarget = StrToInt(GetWord(2, std::move(pre_mo_text)));
    return;
  }
  pre_mo_text = StrCatText(0, NumText(checksum), " ");
}

}  // namespace

int32_t PreMoEnabled = 0;
int32_t PreMoBase = 0;
int32_t PreMoTarget = 0;
int32_t PreMoTracing = 0;
int32_t PreMortemLevel = 2;

int32_t PreMoCheckPoint(int32_t k) {
  if (PreMoEnabled == 0) return 1;
  if (k == 0) {
    LogLine("#@#@# PreMoChek ").Int(0).Text(PreMoTracing != 0 ? " true" : nullptr).Write();
    SaveReg(nullptr, MakeStr(kMoxKey, 0, 0), MakeStr("PreMoTrig", 0, 0));
  } else if (k < 0) {
    Arm(k);
  } else if (k == PreMoTarget) {
    LogCheck(k, " -- ");
    ChangeSysFlag(kRequestLogOn);
    ChangeSysFlag(kEventLogLoud);
    // A trace level already higher than PreMortemLevel is kept.
    Debugging = std::max(Debugging, PreMortemLevel);
    PreMoTracing = 1;
  } else if (PreMoTracing != 0) {
    LogCheck(k, " ++ ");
  } else if (PreMoTarget == 0 && pre_mo_text) {
    // The value is rewritten at each checkpoint, so it is already stored if the run dies. The
    // prefix is shared, not consumed, because the next checkpoint needs it again.
    SaveReg(StrCat(0, pre_mo_text.Share(), IntToStr(0, k)), MakeStr(kMoxKey, 0, 0), MakeStr("PreMoTrig", 0, 0));
  }
  return 1;
}

void PreMoStartChek(const Str* text) {
  // A target or a prefix already in place means the run is armed, and a second input text does not
  // change that.
  if (PreMoEnabled == 0 || PreMoTarget > 0 || pre_mo_text) return;
  PreMoTracing = 0;
  PreMoTarget = 0;
  int32_t length = IsNullRef(text) ? 0 : text->Length();
  uint32_t sum = 0;
  if (length > 0) {
    // This gives the words needed for the text plus one zero word: 5 bytes make 3 words. The cap
    // limits the sum to the first 33332 bytes.
    size_t words = static_cast<size_t>(std::min(length + 7, kMaxSumBytes) / 4);
    std::vector<uint32_t> w(words, 0);
    size_t bytes = std::min(words * 4, static_cast<size_t>(length));
    for (size_t i = 0; i < bytes; ++i) w[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(text->Chars()[i])) << (8 * (i % 4));
    // Runs from the last word to the first. For "abcd" the zero word leaves 0, then the sum
    // becomes 0x64636261.
    for (size_t i = words; i-- > 0;) sum = (((sum << 1) & 0xFFFFFFu) | sum >> 24) + w[i];
  }
  // The top bit makes the result negative, which PreMoCheckPoint needs to take it as a checksum;
  // "abcd" gives 0xE4636265.
  auto checksum = static_cast<int32_t>((static_cast<uint32_t>(length) + sum) | 0x80000000u);
  Ref<Str> head = length > 0 ? SubStr(0, kShownChars + 1, Ref<Str>::Retain(const_cast<Str*>(text))) : nullptr;
  LogLine("#@#@# PreMoChek +")
      .Int(length)
      .Text(" = ")
      .Text(NumText(checksum))
      .Text(ShowText(MakeStr(" '", 0, 0), std::move(head), kShownChars, MakeStr("'", 0, 0)))
      .Write();
  PreMoCheckPoint(checksum);
}

Str* PreMoText() { return pre_mo_text.get(); }

// Dropping the text and the target lets PreMoStartChek arm again; the registry value stays.
void ResetPreMortem() {
  pre_mo_text.Reset();
  PreMoTarget = 0;
  PreMortemLevel = 2;
}

}  // namespace mox
