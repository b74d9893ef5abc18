// The segmented output of a split: the main program importing every segment
// package in place of its own nonterminal package, then each package with
// its sorted prototypes and its procedures, then the call-tree listing.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Lines of SplitSource before the first prototype line (the one after a
// line feed + "/**"); 0: not found yet (then no prototypes are listed).
extern int32_t ProtoLineBase;

// Forgets ProtoLineBase and the line index of the text split before.
void ResetPkgText();

// "" or the three letters that follow "Scann" in an eight-letter scanner
// name other than "ScannXXX" (ignoring case).
Ref<Str> SegSuffix();

// The text of package k: a line feed, its prototypes sorted by nonterminal
// (each the nonterminal's prototype, then on its own line its error
// companion's), a line feed, then its procedures in position order, each
// after "\nprivate ". Sets PkSz to the package's size.
Ref<Str> GetPkgText(int32_t k);

// Writes the segmented program to the open file. "*** Missing MOX main
// import" when the main package starts before the main program's imports.
void SegmOutput(FileRec* out);

}  // namespace mox
