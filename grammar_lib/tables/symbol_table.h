// Symbol tables: a table is a chain of symbol-table entries (kind-6 nodes),
// newest first, and "the table" is the reference to its newest entry. An
// entry's node code is its level, w1 its key (a string id or a small fixed
// key), slot 0 its value and slot 1 the older entries. Inserting makes a new
// entry in front and hands back the longer chain; the old chain is left as it
// was, so a table value can be kept and gone back to for free. Lookups see
// every entry, newest first; the duplicate test of an insertion looks only at
// the leading run of entries of the same level. All operations consume the
// table and tree references they are given.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// Inserts (key, value) at the level (key 0 opens a level one deeper); box :=
// the new table. False when the leading entries of that level hold the key,
// or without a box.
bool fnlxinto(int32_t key, Ref<trees> table, Ref<trees> value, int32_t level, __tree__* box);
// At the table's own level.
bool fnlxintoat(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box);
bool fnlxintoat2(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box);
// At the table's level + 1 (a new scope).
bool fnlxintonew(int32_t key, Ref<trees> table, Ref<trees> value, __tree__* box);
bool fnlxintolevel(int32_t key, Ref<trees> table, Ref<trees> value, int32_t level, __tree__* box);

// The newest entry with the key: value box := its value, level box := its
// level. False (boxes null and 0) when the key is absent or a box is missing.
bool fnfrmlex(int32_t key, Ref<trees> table, __tree__* value_box, __int__* level_box);
bool fnfrmlexval(int32_t key, Ref<trees> table, __tree__* value_box);
bool fnfrmlexval2(int32_t key, Ref<trees> table, __tree__* value_box);

// True when the key is absent, or its newest entry lies at another level than
// the table's own.
bool fnnothere(int32_t key, Ref<trees> table);

// The entry n places from the newest (0 the newest) into the three boxes;
// false when the table is shorter or a box is missing.
bool fnixfrom(int32_t n, Ref<trees> table, __tree__* value_box, __int__* level_box, __int__* key_box);

// Opens a new scope: box := the table with a key-0 entry one level deeper;
// table dumps show entry levels from then on.
bool fnopen(Ref<trees> table, __tree__* box);

// The table of the most recent traced lookup that failed (borrowed; null when
// the last lookup succeeded or was not traced).
trees* LastFailedTable();

// Back to the start state: no failed table remembered.
void ResetSymbolTableState();

}  // namespace mox
