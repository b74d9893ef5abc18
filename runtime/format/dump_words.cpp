// Word dumps for the debug log: words through FormInt, each after a blank, folded before column 80.
#include "runtime/format/dump_words.h"

#include <string>

#include "runtime/format/form_int.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

// Collects the dump in a std::string while column tracks the width used on the current line, so a
// fold is decided before a word is added. DumpAryText only picks the address, count and label base
// and leaves the layout to DumpWords.
constexpr int64_t kFoldColumn = 80;

// Negating as unsigned keeps INT32_MIN defined: it gives 2147483648.
uint32_t Magnitude(int32_t n) { return n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n); }

}  // namespace

Ref<Str> DumpWords(const int32_t* address, int32_t n, int32_t start, int32_t base) {
  if (IsNullRef(address)) return MakeStr("[]", 2, 0);
  uint32_t count = Magnitude(n);
  int64_t column = Magnitude(start);
  bool labels = count > 15 || base != 0;
  int32_t label_width = !labels ? 0 : count > 4095 ? 4 : count >= 256 ? 3 : 2;
  std::string text;
  bool after_zero = false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t word = address[i];
    Ref<Str> form = FormInt(word);
    int32_t form_len = form ? form->Length() : 0;
    // The blank counts too: at column 76 a three-character word ends at 80 and stays, a
    // four-character one folds.
    if (column + 1 + form_len > kFoldColumn) {
      if (labels) {
        char label[8];
        // The sum wraps as unsigned, so with base -3 the word at index 3 gets label 0.
        int32_t digits = HexDigits(label, static_cast<uint32_t>(base) + i, label_width);
        text += "\n  +";
        text.append(label, static_cast<size_t>(digits));
      } else {
        text += "\n   ";
      }
      column = (label_width & 7) + 3;
    }
    text += ' ';
    if (form) text.append(form->Chars(), static_cast<size_t>(form_len));
    column += 1 + form_len;
    // The test follows the append, so two zeros of a run are shown before the dump stops.
    if (start < 0 && word == 0 && after_zero) break;
    after_zero = word == 0;
  }
  return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
}

Ref<Str> DumpAryText(Ref<IntArray> array, int32_t count, int32_t start) {
  if (!array) return MakeStr("[]", 2, 0);
  // A count that is zero, negative or too large leaves the array's own size.
  int32_t m = array->Size();
  if (count > 0 && count < m) m = count;
  return DumpWords(reinterpret_cast<const int32_t*>(array->Raw()), m, start, -3);
}

}  // namespace mox
