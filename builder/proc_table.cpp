/*
 * Keeps the index and the records in one int array and lets both be reached by position or by
 * record index. A position is resolved through its index word to a record, and reads and writes of
 * the table end in Word or SetWord, where the bounds are checked. nProcs is the border between the
 * two kinds of number, so lowering it makes the positions above it invalid. MoveProc reorders
 * index words and updates the records' position fields, without moving a record.
 */
#include "builder/proc_table.h"

#include "builder/split_log.h"
#include "builder/split_state.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/text/ref_odds.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

int32_t Word(int32_t i) {
  IntArray* t = ProcTable.get();
  if (t == nullptr || i < 0 || i >= t->Size()) return 0;
  return t->Data()[i];
}

void SetWord(int32_t i, int32_t value) {
  IntArray* t = ProcTable.get();
  if (t == nullptr || i < 0 || i >= t->Size()) return;
  t->Data()[i] = value;
}

bool IsPosition(int32_t p) { return p >= 1 && p <= nProcs; }

// WatchProcs packs two positions, one in the upper and one in the lower 16 bits: 0x00030007
// watches 3 and 7.
bool Watched(int32_t p) { return p == (WatchProcs >> 16) || p == (WatchProcs & 0xFFFF); }

}  // namespace

Ref<IntArray> ProcTable;

bool AllocProcTable(int32_t words) {
  ProcTable = NewIntAry(0, words);
  return static_cast<bool>(ProcTable);
}

int32_t GetProcData(TableRec r, int32_t f) {
  if (r.value <= 0) return 0;
  if (f < 0) return r.value;
  return Word(r.value + f);
}

int32_t GetProcData(TablePos p, int32_t f) {
  if (!IsPosition(p.value)) return 0;
  return GetProcData(TableRec{Word(p.value)}, f);
}

int32_t GetProcData(int32_t p, int32_t f) {
  if (IsPosition(p)) return GetProcData(TablePos{p}, f);
  if (p > nProcs) return GetProcData(TableRec{p}, f);
  return 0;
}

void SetProcData(TableRec r, int32_t f, int32_t value) {
  if (r.value <= 0) return;
  SetWord(f < 0 ? r.value : r.value + f, value);
}

void SetProcData(TablePos p, int32_t f, int32_t value) {
  if (!IsPosition(p.value)) return;
  if (f < 0) {
    SetWord(p.value, value);
  } else {
    // The index word must be set before any field: while it is 0, the record index is 0 and the
    // write is dropped.
    SetProcData(TableRec{Word(p.value)}, f, value);
  }
}

void SetProcPkg(int32_t code, TablePos p, int32_t value) {
  int32_t old = GetProcData(p, kPkgMark);
  SetProcData(p, kPkgMark, value);
  if (SplitTracing() && (old != value || Watched(p.value))) {
    SplitProcLog(LogLine("% SetPkg ").Int(code).Text(ProcNameNo(" _", p.value)).Text(" =").Int(value).Text(" <").Int(old));
  }
}

void MoveProc(int32_t code, TablePos from, TablePos to) {
  Checkpoints cp("MoveProc", MOX_HERE);
  if (SplitTracing()) {
    SplitProcLog(LogLine("% MovePro ")
                 .Int(code)
                 .Text(ProcNameNo(" _", from.value))
                 .Text(" -> ")
                 .Int(to.value)
                 .Text(from.value != to.value ? " true" : " false"));
  }
  if (from.value == to.value || !IsPosition(from.value) || !IsPosition(to.value)) return;
  cp.At(MOX_HERE);
  // Saved first because the loop's first step overwrites it. Index words A B C D become A C D B
  // for a move from 2 to 4, and A D B C for a move from 4 to 2.
  int32_t moved = Word(from.value);
  int32_t step = from.value < to.value ? 1 : -1;
  for (int32_t i = from.value; i != to.value; i += step) {
    int32_t r = Word(i + step);
    SetWord(i, r);
    SetProcData(TableRec{r}, kProcNo, i);
  }
  SetWord(to.value, moved);
  SetProcData(TableRec{moved}, kProcNo, to.value);
}

}  // namespace mox
