// The layout of the generated text. Every writer of code generation puts its
// text out through the plain output writers; these six keep the layout in
// the image's cells 0 to 5 (LayoutSlots): the logical column (what the
// writers counted since the line began, indentation left out), the
// indentation, whether the next item needs a separating blank, and the
// ok-test flag. Lines fold when the logical column passes 77; while the last
// line marked (cell 1) is negative they never fold.
//
// Each answers true; without an image, or with one too small, the cell step
// fails silently and the writer answers false. Their companions have no
// messages. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox::codegen {

// The widest logical line before a fold.
inline constexpr int32_t kFoldColumn = 77;

// cell 3 := flag.
bool ntTestOK(int32_t flag);
// ";"; cell 5 := 0; the column one further.
bool ntOutSemi();
// A line end and 1 + indent blanks (one blank for an indent of 0 or below),
// unless indent is not negative and the column is 0 (a line was just
// begun); cell 4 := indent, cell 2 := column, and cell 5 := 0 for a
// positive column. The blanks are not echoed to the debug log.
bool ntNewLine(int32_t indent, int32_t column);
// One blank when cell 5 is 0 (cell 5 := 1, the column one further).
bool ntMaybeSpace();
// Separates the next item of `length` characters (a negative length
// reserves that much room and counts as 1): a "," first when comma is set,
// then a blank, or a line break to indent (cell 4 when negative) + delta
// when the item would pass the limit. The column grows by the item less the
// `counted` characters its own writers will add.
bool ntLineFold(int32_t length, bool comma, int32_t indent, int32_t delta, int32_t counted);
// The column n further; column := the new column (a null box drops it).
bool ntLineAddLen(int32_t n, __int__* column);

bool TestOK_err(int32_t k);
bool OutSemi_err(int32_t k);
bool NewLine_err(int32_t k);
bool MaybeSpace_err(int32_t k);
bool LineFold_err(int32_t k);
bool LineAddLen_err(int32_t k);

}  // namespace mox::codegen
