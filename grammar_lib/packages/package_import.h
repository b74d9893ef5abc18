// Reading the text form of a package back: the number reader that skips
// words and comments, and the text reader.
#pragma once

#include <cstdint>

namespace mox {

// The next integer of the channel: blanks and bytes above 127 skipped,
// '!' to ',' start a comment to the end of the line, ':' and above a word
// up to the next blank; '-', '/', a digit, or '.' before a digit start a
// number (its first character always taken). 0 at the end of the input, and
// at the end of a line unless cross is set (then the line end is taken).
int32_t Skip2Int(int32_t channel, int32_t cross);

// A text read to the end of the line (blanks before it skipped) and looked
// up in the string table; its id, 0 when there is none. Mode 1 stops at a
// blank and reads '?' as no text; mode -1 stays in category 1 while the
// text is a word of letters, digits and '_', else category 0.
int32_t ImportString(int32_t channel, int32_t mode);

}  // namespace mox
