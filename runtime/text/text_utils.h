// Small text routines of the library: the last word, a decimal four-character
// code, an item's index in a list, white-space cleaning, padding with empty
// lines, a range of lines, Roman numerals and a readable size. Each consumes
// the strings it is given.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// 1 for A-Z and a-z, else 0.
constexpr int32_t IsLetter(int32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1 : 0; }

// The last blank-separated word (a run of bytes 0x21..0x7F), null when none.
Ref<Str> LastWord(Ref<Str> text);

// n as a four-character code in decimal: "0042" for 0..9999, "-005" for
// -999..-1, "????" above 9999 and "-???" below -999.
int32_t FourDigitCode(int32_t n);

// The 1-based index of the item of the list (split at the delimiter's low
// byte) that equals the text ignoring case, 0 when none. The first
// occurrence of the text, when it is a whole item, gives its index at once;
// otherwise the items are compared from the last, so the last equal one wins.
int32_t ItemIndex(Ref<Str> text, Ref<Str> list, int32_t delimiter);

// The text from its first word on, without trailing blanks and control
// characters, tabs made blanks, and every run of blanks and LFs made one LF
// when it holds one, else one blank; null when the text has no word.
Ref<Str> CleanText(Ref<Str> text);

// The text with LFs appended until it has count lines (CountLines); the
// text itself when it has count lines or more.
Ref<Str> PadLines(int32_t count, Ref<Str> text);

// Null unless 0 <= skip < count. Count 1 gives line 1; skip 0 with count at
// least the line count the whole text; otherwise the count lines after the
// first skip lines (fewer when the text ends first), without the last one's LF.
Ref<Str> LinesRange(Ref<Str> text, int32_t skip, int32_t count);

// The value of a Roman numeral in either case (IVXLCDM; blanks and @ [ \ ] ^ _
// are skipped); 0 for a text holding any other character or longer than 31.
int32_t RomanValue(Ref<Str> text);

// prefix + a short text of n bytes: 999, 1K, 0.1M, 1.4M, 11M, 0.1G, 1.9G;
// a negative n gets "-" and the text of -n.
Ref<Str> SizeText(Ref<Str> prefix, int32_t n);

}  // namespace mox
