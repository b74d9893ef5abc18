// The transition tables of the scanner generator: the nondeterministic
// machine's transitions, labelled with a character set (a set-store id), and
// the deterministic machine's, labelled with one input class. Entry e of a
// table occupies words 4e..4e+3: from state (negative: deleted), label, to
// state, action (a code or an action-set id). Entry 0 is never used and the
// last row is never filled, so the tables hold 1999 and 7999 entries.
// Entries are appended, overwritten in place (which is how one is deleted)
// and read from the newest towards the oldest, skipping deleted ones. The
// operations take and give the fields in the order (from, to, label,
// action). Full tables and bad entry numbers end the compile.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"

namespace mox {

// Makes both tables afresh (all words 0, the old ones dropped) and empties
// them; false when memory fails.
bool NewTransTables();

// Appends an entry; its number is the new count. Aborts with " Transition
// table is too small" at the 2000th entry, or " Deterministic transition
// table is too small" at the 8000th. False without a table.
bool fnnothertran(int32_t from, int32_t to, int32_t set, int32_t action);
bool fnnotherdetran(int32_t from, int32_t to, int32_t input_class, int32_t action);

// Overwrites entry e. Deleting entry 1 (from + to < 0) or an entry number
// outside the table (or without a table) ends the compile.
bool fnfixatran(int32_t e, int32_t from, int32_t to, int32_t set, int32_t action);
bool fnfixadetran(int32_t e, int32_t from, int32_t to, int32_t input_class, int32_t action);

// Reads the newest live entry at or below e (the newest of all for e < 0):
// its fields into the boxes (each optional), previous := its number - 1;
// index := the number read (0 when none, or the number that lies outside
// the table). False when there is no live entry or no table.
bool fngetatran(int32_t e, __int__* index, __int__* from, __int__* to, __int__* set, __int__* action,
                __int__* previous);
bool fngetadetran(int32_t e, __int__* index, __int__* from, __int__* to, __int__* input_class,
                  __int__* action, __int__* previous);

// The number of the newest entry of each table (0 when empty).
int32_t NdfsmCount();
int32_t DfsmCount();

// The display of both lists on the debug channel: "*TransList " and the
// count, a line per entry ("*", its number, the high and low halves of the
// to state, the action and the character set), then "+TransList " and the
// deterministic entries (their first word's index, the same fields with the
// input class), then "-TransList ".
void ShowTransList();

// The rows the next NewTransTables makes each table with (row 0 unused and
// the last never filled); kNdfsmRows and kDfsmRows unless a test shrank
// them. False, nothing changed, outside 2 to those sizes.
bool SetTransTableRows(int32_t ndfsm_rows, int32_t dfsm_rows);

// Drops both tables; counts 0.
void ResetTransTables();

}  // namespace mox
