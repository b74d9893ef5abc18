// The pictures a grammar carries for the program built from it: a 16 x 16
// icon in the comment block after a line holding "{// Magic16Icon." and a
// 32 x 32 application icon after "{// MagicApIcon." (markers found in any
// case, never at the very first character). A block of the right shape (16
// or 32 rows of at least 48 or 80 characters, every line but the one after
// the rows starting with '{') is copied as comment lines into IconHeader,
// which the output splitter writes at the head of the generated program:
// each copied line is a newline, '/' and the line from its second character
// (at most 99), so "{//" becomes "///".
#pragma once

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The copied blocks (null when none was copied): the small icon's lines and
// a newline, then the application icon's lines and two newlines.
extern Ref<Str> IconHeader;

// Finds and copies both blocks of the grammar text (consumed) into
// IconHeader and logs "-- IcoFrmMOX " with what it found.
void IconFromMOX(Ref<Str> text);

}  // namespace mox
