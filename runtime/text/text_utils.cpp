// Small text routines of the library.
#include "runtime/text/text_utils.h"

#include <climits>
#include <string>

#include "runtime/format/form_int.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/str_field.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/text_splice.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr int32_t kLongestNumeral = 31;

// The value of a numeral character; 0 for one that is skipped, -1 for any other.
int32_t RomanDigit(uint8_t c) {
  switch (c) {
    // These return 0 rather than -1 so that RomanValue passes over them instead of rejecting the
    // whole text.
    case ' ': case '@': case '[': case '\\': case ']': case '^': case '_':
      return 0;
    default:
      break;
  }
  if (IsLetter(c) == 0) return -1;
  // The low five bits fold case: 'I' (0x49) and 'i' (0x69) both give 9. So does ')' (0x29), which
  // is why the letter test has to come first.
  switch (c & 31) {
    case 'I' & 31: return 1;
    case 'V' & 31: return 5;
    case 'X' & 31: return 10;
    case 'L' & 31: return 50;
    case 'C' & 31: return 100;
    case 'D' & 31: return 500;
    case 'M' & 31: return 1000;
    default: return -1;
  }
}

Ref<Str> Text(const char* s) { return MakeStr(s, 0, 0); }

// d as "d/10.d%10" (14 -> "1.4") for two-digit d.
Ref<Str> Tenths(Ref<Str> prefix, int32_t d) { return CatNum(CatNum(std::move(prefix), d / 10, Text(".")), d % 10, nullptr); }

}  // namespace

Ref<Str> LastWord(Ref<Str> text) {
  // Index -1 asks NthField for the number of words, which is also the index of the last one.
  int32_t n = NthField(kChunkWords, -1, text.get(), nullptr);
  return n == 0 ? nullptr : GetWord(n, std::move(text));
}

int32_t FourDigitCode(int32_t n) {
  if (n > 9999) return PackChars4("????");
  // The sign takes the first of the four places, leaving three digits, so -999 is the lowest value
  // that fits.
  if (n < -999) return PackChars4("-???");
  char c[5] = {};
  if (n < 0) {
    c[0] = '-';
    n = -n;
  } else {
    c[0] = static_cast<char>('0' + n / 1000);
  }
  c[1] = static_cast<char>('0' + n / 100 % 10);
  c[2] = static_cast<char>('0' + n / 10 % 10);
  c[3] = static_cast<char>('0' + n % 10);
  return PackChars4(c);
}

int32_t ItemIndex(Ref<Str> text, Ref<Str> list, int32_t delimiter) {
  const char d = static_cast<char>(delimiter & 0x7F);  // items split at the low 7 bits, as NthField does
  // OffsetOf consumes its arguments, so it gets shared references; text and list are still needed
  // below.
  int32_t at = OffsetOf(text.Share(), list.Share());
  if (at < 0) return 0;
  int32_t tlen = StrLength(text.get());
  int32_t llen = StrLength(list.get());
  const char* l = StrChars(list.get());
  // The shortcut needs a delimiter after the match, so a match ending the list goes to the loop
  // below. For "b" in "a,b,c", at is 2 with commas on both sides, and the one comma before it
  // makes the index 2.
  if ((at == 0 || l[at - 1] == d) && at + tlen < llen && l[at + tlen] == d) {
    int32_t index = 1;
    for (int32_t i = 0; i < at; ++i) index += l[i] == d ? 1 : 0;
    return index;
  }
  // Reached when the first occurrence is only part of an item, as "b" in "ab,b,c", or ends the
  // list.
  for (int32_t k = NthField(ItemDelimiter(delimiter), -1, list.get(), nullptr); k >= 1; --k) {
    if (StrCompare(GetItem(delimiter, k, list.Share()), text.Share()) == 0) return k;
  }
  return 0;
}

Ref<Str> CleanText(Ref<Str> text) {
  // Past this test the text is non-null and has a word, so the trim of the end stops before it
  // reaches start.
  if (NthField(kChunkWords, -1, text.get(), nullptr) == 0) return nullptr;
  const auto* s = reinterpret_cast<const uint8_t*>(text->Chars());
  int32_t start = NthField(kChunkWords, 1, text.get(), nullptr);
  int32_t end = text->Length();
  while (end > start && s[end - 1] <= ' ') --end;
  std::string out;
  out.reserve(static_cast<size_t>(end - start));
  for (int32_t i = start; i < end;) {
    uint8_t c = s[i] == '\t' ? ' ' : s[i];
    if (c != ' ' && c != '\n') {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    bool has_lf = false;
    // Takes the whole run before writing anything, since a LF at its end still decides the
    // outcome: "a", blank, tab, LF, "b" becomes "a", LF, "b".
    for (; i < end && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n'); ++i) has_lf |= s[i] == '\n';
    out.push_back(has_lf ? '\n' : ' ');
  }
  // The comparison covers only as many bytes as out holds, so the sizes must match too before the
  // original can be returned.
  bool same = start == 0 && end == text->Length() && out.compare(0, out.size(), text->Chars(), out.size()) == 0 &&
              static_cast<int32_t>(out.size()) == end;
  if (same) return text;
  return MakeStr(out.data(), static_cast<int32_t>(out.size()), 0);
}

Ref<Str> PadLines(int32_t count, Ref<Str> text) {
  int32_t lines = NthField(kChunkLines, -1, text.get(), nullptr);
  if (lines >= count) return text;
  int32_t length = StrLength(text.get());
  // The first LF after an unterminated last line only ends that line.
  int32_t missing = count - lines + (length > 0 && text->Chars()[length - 1] != '\n' ? 1 : 0);
  // At least 1, as lines is below count here. An unterminated "a" padded to 3 lines gets three
  // LFs, "a" with its LF only two.
  std::string lfs(static_cast<size_t>(missing), '\n');
  return StrCatText(0, std::move(text), lfs.c_str());
}

Ref<Str> LinesRange(Ref<Str> text, int32_t skip, int32_t count) {
  // This also rejects every count of 0 or less, and leaves skip 0 as the sole case when count is
  // 1.
  if (skip < 0 || skip >= count) return nullptr;
  if (count == 1) return GetLine(1, std::move(text));
  int32_t lines = NthField(kChunkLines, -1, text.get(), nullptr);
  if (skip == 0 && count >= lines) return text;
  if (skip >= lines) return nullptr;
  int32_t start = NthField(kChunkLines, skip + 1, text.get(), nullptr);
  int32_t end = StrLength(text.get());
  // The sum is taken in 64 bits; once it is known to be below lines, the plain int sum in the next
  // call can't overflow.
  if (static_cast<int64_t>(skip) + count < lines) {
    int32_t len = 0;
    end = NthField(kChunkLines, skip + count, text.get(), &len) + len;
  }
  return SubStr(start, end - start, std::move(text));
}

int32_t RomanValue(Ref<Str> text) {
  int32_t n = StrLength(text.get());
  // The limit applies to the raw length, so skipped characters count towards it.
  if (n > kLongestNumeral) return 0;
  const auto* s = reinterpret_cast<const uint8_t*>(StrChars(text.get()));
  int32_t value = 0;
  // Larger than any digit, so the first digit never triggers the subtraction.
  int32_t before = 9999;
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = RomanDigit(s[i]);
    if (v < 0) return 0;
    if (v == 0) continue;
    value += v;
    // The smaller digit before was already added, so it comes off twice: XIV runs 10, 11, 16, then
    // 16 - 2 = 14. Skipped characters leave before alone, so "I V" is still 4.
    if (v > before) value -= 2 * before;
    before = v;
  }
  return value;
}

Ref<Str> SizeText(Ref<Str> prefix, int32_t n) {
  if (n < 0) {
    // Negating INT32_MIN would overflow, so it becomes 2147483646. The magnitude is positive, so
    // the recursion goes one level deep.
    int32_t magnitude = n == INT32_MIN ? -(n + 2) : -n;
    return SizeText(StrCatText(0, std::move(prefix), "-"), magnitude);
  }
  if (n > 99999999) {
    // g counts tenths: 2000000000 >> 20 is 1907, divided by 100 is 19, shown as "1.9G".
    int32_t g = (n >> 20) / 100;
    Ref<Str> digits = g > 9 ? Tenths(std::move(prefix), g) : CatNum(StrCatText(0, std::move(prefix), "0."), g, nullptr);
    return StrCatText(0, std::move(digits), "G");
  }
  if (n >= 10000000) return CatNum(std::move(prefix), n >> 20, Text("M"));
  if (n >= 100000) {
    // Tenths again, from units of 1024: 1500000 gives 1464, then 14, shown as "1.4M"; 200000 gives
    // 195, then 1, shown as "0.1M".
    int32_t m = (n >> 10) / 100;
    Ref<Str> digits = m < 10 ? CatNum(StrCatText(0, std::move(prefix), "0."), m, nullptr) : Tenths(std::move(prefix), m);
    return StrCatText(0, std::move(digits), "M");
  }
  // The 99 lifts 1000 to 1099, which shifts to 1; without it 1000 to 1023 would show as "0K".
  if (n >= 1000) return CatNum(std::move(prefix), (n + 99) >> 10, Text("K"));
  return CatNum(std::move(prefix), n, nullptr);
}

}  // namespace mox
