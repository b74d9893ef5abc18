// The text sorter: the items of a text (lines, blank-separated words, or
// items split at any byte) put in order, compared byte by byte with a-z
// folded to A-Z (RunGreaterNoCase; a NUL ends an item for the comparison). A
// stable natural merge sort over item offsets: already sorted input is one run
// and needs no merge. The result is a new string; the caller's text is only
// read, never written, even while the sort runs.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Flag bits of SortText.
constexpr int32_t kSortDescending = 1;  // the sorted items backwards, empty items last
constexpr int32_t kSortReverseScan = 2; // equal items keep their reverse text order
constexpr int32_t kSortDropEmpty = 4;   // no empty items and no trailing separator

// The items of text split at the low byte of sep, in order, as a new string.
// Empty items come first (last when descending) as bare separators; a final
// separator stays when the text had one. The text itself when there is
// nothing to sort (no separator, one byte, or only empty items). With
// kSortDropEmpty: a text of only separators gives null, one item a copy
// without its trailing separator. Consumes the text.
Ref<Str> SortText(Ref<Str> text, int32_t sep, int32_t flags);

Ref<Str> SortLines(Ref<Str> text);                // SortText(text, LF, 0)
Ref<Str> SortWords(Ref<Str> text);                // SortText(text, blank, kSortDropEmpty)
Ref<Str> SortItems(Ref<Str> text, int32_t sep);   // SortText(text, sep, 0)
Ref<Str> SortItemsBy(Ref<Str> text, int32_t sep, bool descending, bool reverse_scan, bool drop_empty);

// The text with every NUL byte inside its length turned into the separator:
// a new string when it holds one, else the text itself. Consumes the text.
Ref<Str> UnsplitText(Ref<Str> text, int32_t sep);

}  // namespace mox
