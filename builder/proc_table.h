// The procedure table: one int array. Words 1..nProcs are the index (word p
// holds the record index of the procedure now at position p); the records
// are allocated downward from the top. A procedure is named either by its
// position or by its record index, and the two are different types here:
// positions move (MoveProc), record indexes never do.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

// A place in the index, 1..nProcs.
struct TablePos {
  int32_t value = 0;
};
// The table word a record starts at (above nProcs).
struct TableRec {
  int32_t value = 0;
};

// The fields of a record. Field 6 + (k - 2) is callee k (k = 2..n) of the
// call-tree line: first the callee's prototype number, after numbering its
// record index (0: not linked); the last word is spare.
enum ProcField : int32_t {
  kProcNo = 0,      // the procedure's current position
  kRecLen = 1,      // n + 6 for a line of n items
  kPkgMark = 2,     // 0 unplaced, > 0 package number, < 0 mark of the walk
  kTextSize = 3,    // characters of the procedure's text
  kTextOffset = 4,  // offset of its "\nboolean " name "_err(" marker
  kProtoNo = 5,     // its prototype number (line in ProtoText)
  kFirstCallee = 6,
};

// The table (null between splits or when it could not be made).
extern Ref<IntArray> ProcTable;

// A zero-filled table of that many words; false when memory runs out.
bool AllocProcTable(int32_t words);

// Field f of the record at position p (f < 0: its record index); 0 for a
// position outside 1..nProcs, an empty index word or a word outside the table.
int32_t GetProcData(TablePos p, int32_t f);
// Field f of the record (f < 0: the index itself); 0 for an index <= 0 or a
// word outside the table.
int32_t GetProcData(TableRec r, int32_t f);
// The rule of the one reader for a plain number: 1..nProcs is a position,
// a larger number a record index, anything else names nothing.
int32_t GetProcData(int32_t p, int32_t f);

// Writes the same way (f < 0 at a position: the index word; at a record
// index: that word). A write outside the table or at a position outside
// 1..nProcs does nothing.
void SetProcData(TablePos p, int32_t f, int32_t value);
void SetProcData(TableRec r, int32_t f, int32_t value);

// The record at position p (0 when none).
inline TableRec RecordAt(TablePos p) { return {GetProcData(p, -1)}; }

// Sets PkgMark of the procedure at p; while detailed logging is on, logs the
// change, or a write at a watched position. The code labels the log line.
void SetProcPkg(int32_t code, TablePos p, int32_t value);

// Moves the procedure at position `from` to `to`: the entries between shift
// one place towards `from`, and every record's ProcNo follows its position.
// Nothing when from = to or either lies outside 1..nProcs.
void MoveProc(int32_t code, TablePos from, TablePos to);

}  // namespace mox
