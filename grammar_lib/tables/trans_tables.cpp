// The transition tables of the scanner generator.
#include "grammar_lib/tables/trans_tables.h"

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {

constinit StaticString kNdfsmFull(" Transition table is too small");
constinit StaticString kDfsmFull(" Deterministic transition table is too small");
constinit StaticString kNdfsmFixError("Error in ntfixatran");
constinit StaticString kDfsmDeleteFirst(" Error in fnfixadetran");

// Word offsets within a row. The label is stored before the to state, whereas the functions take
// to before label.
enum Field : int32_t { kFrom = 0, kLabel = 1, kTo = 2, kAction = 3 };

// rows is the limit Append checks and the size the next MakeTable uses; Inside goes by the array
// really held, since the two can differ after SetTransTableRows.
struct TransTable {
  Ref<IntArray> words;
  int32_t count = 0;
  int32_t rows;
  bool deterministic;

  bool Inside(int32_t e) const { return words && e >= 0 && e < words->Size() / kTransWords; }
  // Does no bounds check, so a caller has to have passed the same number through Inside first.
  int32_t& At(int32_t e, Field f) const { return words->Data()[kTransWords * e + f]; }
};

TransTable ndfsm{nullptr, 0, kNdfsmRows, false};
TransTable dfsm{nullptr, 0, kDfsmRows, true};

bool MakeTable(TransTable& table) {
  table.words = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(kTransWords * table.rows, kKindWords, 0)));
  table.count = 0;
  return static_cast<bool>(table.words);
}

// The fields after a trace's head: from, to, action and the set for the
// nondeterministic table; from, to, class and action for the other.
void TraceFields(const TransTable& table, int32_t from, int32_t to, int32_t label, int32_t action) {
  ShoInt(from);
  ShoInt(to);
  if (table.deterministic) {
    ShoInt(label);
    ShoInt(action);
  } else {
    ShoInt(action);
    myShoSet(label, 9);
  }
}

bool Append(TransTable& table, int32_t from, int32_t to, int32_t label, int32_t action) {
  // Counting first makes the new entry's number the new count: an empty table puts its first entry
  // in row 1 and leaves row 0 alone.
  table.count = WrapAdd(table.count, 1);
  if (Debugging < 3) {
    sWriteText(table.deterministic ? "m " : "n ");
  } else {
    sWriteLn();
    sWriteText(table.deterministic ? "*notherdetran(" : "*nothertran (");
    sWriteI(table.count);
    sWriteC(')');
    TraceFields(table, from, to, label, action);
    sWriteLn();
  }
  // With 2000 rows, count 1999 is still stored and count 2000 aborts.
  if (table.count >= table.rows) Abortit(table.deterministic ? kDfsmFull.ref() : kNdfsmFull.ref());
  // Stops the writes when no array has been made, or when rows was raised above the size of the
  // array held.
  if (!table.Inside(table.count)) return false;
  table.At(table.count, kFrom) = from;
  table.At(table.count, kLabel) = label;
  table.At(table.count, kTo) = to;
  table.At(table.count, kAction) = action;
  return true;
}

// Two rows are the least that can take an entry, because row 0 is skipped and entry 1 needs row 1.
bool RowsFit(int32_t rows, int32_t most) { return rows >= 2 && rows <= most; }

[[noreturn]] void FixError(const TransTable& table, int32_t e) {
  if (!table.deterministic) Abortit(kNdfsmFixError.ref());
  Abortit(TextCatStr(0, " fnfixadetran error--no index < 0 allowed...illegal value: ", IntToStr(0, e)));
}

bool Fix(TransTable& table, int32_t e, int32_t from, int32_t to, int32_t label, int32_t action) {
  if (Debugging > 2) {
    sWriteLn();
    if (table.deterministic) {
      sWriteText("*fixadetran (");
      sWriteI(e);
      sWriteC(')');
    } else {
      sWriteText("*fixatran");
      ShoInt(e);
    }
    TraceFields(table, from, to, label, action);
    sWriteLn();
  } else if (table.deterministic) {
    sWriteC('x');
  }
  // Entry 1 is tested on the sum of both states: from -1 with to 0 gives -1 and aborts. This comes
  // before the bounds test, so it applies even when there is no table.
  if (e == 1 && WrapAdd(from, to) < 0) {
    Abortit(table.deterministic ? kDfsmDeleteFirst.ref() : kNdfsmFixError.ref());
  }
  // A negative number does not mean the newest entry here, as it does in Read; it is an error.
  // FixError does not return, so the writes below run only for a row inside the array.
  if ((e & 0x20000000) != 0 || !table.Inside(e)) FixError(table, e);
  table.At(e, kFrom) = from;
  table.At(e, kLabel) = label;
  table.At(e, kTo) = to;
  table.At(e, kAction) = action;
  return true;
}

bool Read(const TransTable& table, int32_t e, __int__* index, __int__* from, __int__* to, __int__* label,
          __int__* action, __int__* previous) {
  CalledOften();
  if (DeferAbort != 0) Abortit(nullptr);
  if (!table.words) return false;
  // A negative e starts at the newest entry, and the loop below then steps down over deleted rows.
  // With entries 1 to 5 of which 4 and 5 are deleted, e = -1 becomes 5 and stops at 3. An empty
  // table gives 0, which fails the test for ok.
  if (e < 0) e = table.count;
  while (e > 0 && table.Inside(e) && table.At(e, kFrom) < 0) --e;
  bool ok = e >= 1 && table.Inside(e);
  if (ok) {
    PutBox(from, table.At(e, kFrom));
    PutBox(to, table.At(e, kTo));
    PutBox(label, table.At(e, kLabel));
    PutBox(action, table.At(e, kAction));
    // Passing this number back as e walks the table towards older entries. After entry 1 it is 0,
    // which reads as false and ends the walk instead of starting again at the newest.
    PutBox(previous, e - 1);
  }
  // Written on failure too, while the other boxes then keep what they held.
  PutBox(index, e);
  if (Debugging > 1) {
    sWriteLn();
    sWriteText(table.deterministic ? "*getadetran(" : "*getatran(");
    sWriteI(e);
    sWriteC(')');
    // The fields are read again only for a live entry, since e may lie outside the array here.
    if (ok) {
      TraceFields(table, table.At(e, kFrom), table.At(e, kTo), table.At(e, kLabel), table.At(e, kAction));
      sWriteText(" T");
    } else {
      sWriteText(table.deterministic ? " F" : " --- F");
    }
    sWriteLn();
  }
  return ok;
}

void ShowEntries(const TransTable& table) {
  // Deleted entries are listed as well, because the from state is not tested. The Inside test ends
  // the loop at once when there is no array.
  for (int32_t e = 1; e <= table.count && table.Inside(e); ++e) {
    sWriteLn();
    sWriteC('*');
    // Entry 3 is shown as 3 in the nondeterministic list and as 12, its first word, in the other.
    sWriteI(table.deterministic ? kTransWords * e : e);
    int32_t to = table.At(e, kTo);
    // A to state of 0x00020005 is shown as 2 and 5.
    ShoInt(to >> 16);
    ShoInt(to & 0xFFFF);
    ShoInt(table.At(e, kAction));
    if (table.deterministic) {
      ShoInt(table.At(e, kLabel));
    } else {
      myShoSet(table.At(e, kLabel), 0);
    }
  }
}

}  // namespace

bool NewTransTables() {
  bool ok = MakeTable(ndfsm);
  // MakeTable stands before ok so that the second table is made even when the first one failed.
  return MakeTable(dfsm) && ok;
}

bool fnnothertran(int32_t from, int32_t to, int32_t set, int32_t action) {
  return Append(ndfsm, from, to, set, action);
}

bool fnnotherdetran(int32_t from, int32_t to, int32_t input_class, int32_t action) {
  return Append(dfsm, from, to, input_class, action);
}

bool fnfixatran(int32_t e, int32_t from, int32_t to, int32_t set, int32_t action) {
  return Fix(ndfsm, e, from, to, set, action);
}

bool fnfixadetran(int32_t e, int32_t from, int32_t to, int32_t input_class, int32_t action) {
  return Fix(dfsm, e, from, to, input_class, action);
}

bool fngetatran(int32_t e, __int__* index, __int__* from, __int__* to, __int__* set, __int__* action,
                __int__* previous) {
  return Read(ndfsm, e, index, from, to, set, action, previous);
}

bool fngetadetran(int32_t e, __int__* index, __int__* from, __int__* to, __int__* input_class,
                  __int__* action, __int__* previous) {
  return Read(dfsm, e, index, from, to, input_class, action, previous);
}

int32_t NdfsmCount() { return ndfsm.count; }

int32_t DfsmCount() { return dfsm.count; }

void ShowTransList() {
  sWriteLn();
  sWriteText("*TransList ");
  sWriteI(ndfsm.count);
  ShowEntries(ndfsm);
  sWriteLn();
  sWriteText("+TransList ");
  sWriteI(dfsm.count);
  ShowEntries(dfsm);
  sWriteLn();
  sWriteText("-TransList ");
  sWriteLn();
}

bool SetTransTableRows(int32_t ndfsm_rows, int32_t dfsm_rows) {
  // Both sizes are checked before either is stored, so a refused call leaves the pair unchanged.
  if (!RowsFit(ndfsm_rows, kNdfsmRows) || !RowsFit(dfsm_rows, kDfsmRows)) return false;
  // The arrays keep their size until the next NewTransTables, but Append obeys the new limit at
  // once.
  ndfsm.rows = ndfsm_rows;
  dfsm.rows = dfsm_rows;
  return true;
}

// The row settings survive, so a size chosen earlier still applies to the next tables.
void ResetTransTables() {
  ndfsm.words.Reset();
  ndfsm.count = 0;
  dfsm.words.Reset();
  dfsm.count = 0;
}

}  // namespace mox
