// The displays of the scanner's machines in the generated output: comment
// lines, each starting with "//", that show a table with a row per state
// and a column per character class. A cell shows the action (DFSM: the
// action-set code) above and the target state below; a cell of the
// nondeterministic machine that holds several targets shows the letter of
// its set of targets, and the sets are listed after the table. Everything
// goes out through the raw writers, which neither fold nor indent.
//
// The table is read from the image: the row of state s starts at cell
// 8 + s * R. A cell is -1 (empty), action * 4096 + target, or (NDFSM only)
// the negated id of a set of such entries.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// One display. shape 1 or 2: the NDFSM, accumulated here from its
// transition table in a new image of (largest state + 1) * (K + 1) + 8
// cells, with a first column of empty moves; shape 3 and above: the DFSM
// as the image holds it, shape = row width * 4096 + number of states.
// partition: the set of class blocks (K of them, one may be negated), whose
// largest characters head the columns; the two sets before it are only
// traced. list: the definition list or its action chain (null: none);
// when given, its actions 1, 2, ... are logged on the debug channel after
// the display.
//
// Unless both low bits of mode are set, only the DFSM without a list is
// written; a call skipped so succeeds at once and changes nothing. A
// written display leaves Debugging as it found it and NoisyScan 0. False
// when the image cannot be made or a cell lies outside it; the lines
// written so far stay.
bool ntShowTrans(int32_t mode, int32_t shape, Ref<trees> list, int32_t traced_a, int32_t traced_b,
                 int32_t partition);
bool ShowTrans_err(int32_t k);

// One field of a display line; counter is the number of characters after
// the line's "//", a field at position p covers columns 4p to 4p + 3.
// value -1: fill (blanks, a dot in every fourth column when dots is set) up
// to column -position; value below -1: the set of targets -value, shown as
// "   " and its letter in sets (A ...), from 27 sets as -(its position + 1)
// in the field, "   ?" when it is not there; value 0 and more: the number
// right-aligned in the field, losing its first blank when the line has run
// past the field's start. new_counter := where the line stands after it.
bool ntShoTraNum(bool dots, int32_t counter, int32_t position, int32_t value, int32_t sets,
                 __int__* new_counter);
bool ShoTraNum_err(int32_t k);

// Adds value to the cell 8 + slot: an empty cell takes it, a single entry
// becomes the set of both, a set gets it added (cells hold sets negated);
// a value already there changes nothing. False when the cell is outside
// the image.
bool ntShoTranAdd(int32_t slot, int32_t value);
bool ShoTranAdd_err(int32_t k);

}  // namespace mox::scanner_gen
