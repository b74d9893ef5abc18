#include "compiler/codegen/text/progress.h"

#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/compile/scanner_start.h"
#include "runtime/objects/static_data.h"

namespace mox::codegen {
namespace {

constexpr int32_t kAnyPositive = std::numeric_limits<int32_t>::min();
constexpr int32_t kLineUnit = 4096;  // a token position is line * 4096 + column

// The number a line shows after its text.
enum class Number : char { kNone, kValue, kTokenLine, kCode };

// One line of the table: the code it answers (kAnyPositive: any code above
// 0), its text, then a number, a text after it, and whether the value's
// text is spelled last.
struct ProgressText {
  int32_t code;
  std::string_view text;
  Number number = Number::kNone;
  std::string_view after = {};
  bool spell = false;
};

constexpr std::array kProgressTexts{
    ProgressText{0, "Ln# ", Number::kTokenLine, "  ", true},
    ProgressText{9999, "Scanner info ", Number::kValue},
    ProgressText{10000, "Scanner cycle ", Number::kValue},
    ProgressText{10001, "Scanner FSM ", Number::kValue},
    ProgressText{10002, "Scanner halt fix"},
    ProgressText{10003, "Scanner tables"},
    ProgressText{10010, "Scanner code ", Number::kValue},
    ProgressText{kAnyPositive, "Gen #", Number::kCode, "  nt", true},
    ProgressText{-1, "Prototypes"},
    ProgressText{-2, "Scanner vars"},
};

constinit StaticString kLineTail("  ");

// One alternative: the line's code is n, then its texts; false when the
// code is another or the value's text cannot be spelled.
bool WriteProgressText(const ProgressText& line, int32_t n, int32_t v) {
  if (line.code == kAnyPositive ? n <= 0 : n != line.code) return false;
  WriteText(line.text);
  switch (line.number) {
    case Number::kNone: break;
    case Number::kValue: WriteI(v); break;
    case Number::kCode: WriteI(n); break;
    case Number::kTokenLine: {
      LocalInt position;
      if (!fnsrctoklinch(&position)) return false;
      WriteI(position.value / kLineUnit);
      break;
    }
  }
  WriteText(line.after);
  return !line.spell || fnspell(v);
}

// The table's lines as the alternatives of one option, tried in order.
template <class Frame, size_t... I>
bool WriteFirstMatch(Frame& nt, int32_t n, int32_t v, std::index_sequence<I...>) {
  return nt.Opt([&] { return WriteProgressText(kProgressTexts[I], n, v); }...);
}

}  // namespace

// Progress(int n, int v) -> status capture (text of n | ) "  " line end
bool ntProgress(int32_t n, int32_t v) {
  NtFrame nt("ntProgress", Progress_err, AsInt(n), AsInt(v));
  nt.ok = fnmsgout() && WriteFirstMatch(nt, n, v, std::make_index_sequence<kProgressTexts.size()>()) &&
          Then([] {
            WriteS(kLineTail.ref());
            WriteLx();
          });
  return nt.Exit();
}

bool Progress_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
