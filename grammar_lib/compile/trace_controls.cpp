// Trace-level controls and the trace writers of generated code that dump values.
#include "grammar_lib/compile/trace_controls.h"

#include <utility>

#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/trees/dump_slots.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_dump.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// Debugging raised by 3 for the life of the object.
class RaisedTrace {
 public:
  // Saves the level before raising it. The destructor puts back that saved value instead of
  // subtracting 3, so a change to Debugging made in between is undone too.
  RaisedTrace() : saved_(Debugging) { Debugging = WrapAdd(Debugging, 3); }
  ~RaisedTrace() { Debugging = saved_; }
  // Copying is barred because a copy would restore the level a second time, at its own end of
  // life.
  RaisedTrace(const RaisedTrace&) = delete;
  RaisedTrace& operator=(const RaisedTrace&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

int32_t DefTraceLevel = 2;

void UseDefaultTrace() {
  // A level already chosen is left alone.
  if (Debugging == 0) Debugging = DefTraceLevel;
}

bool fnsetdeftrace(int32_t n) {
  DefTraceLevel = n;
  return true;
}

bool fntraceoff() {
  NoisyScan = 0;
  Debugging = 0;
  return true;
}

bool fntraceon(int32_t n) {
  // A negative level also asks for the scanner trace: -2 sets NoisyScan and Debugging 2. A level
  // of 0 or more leaves NoisyScan as it is, so only fntraceoff clears both.
  if (n < 0) {
    NoisyScan = 1;
    Debugging = WrapNeg(n);
  } else {
    Debugging = n;
  }
  return true;
}

bool fngettrace(__int__* box) {
  if (IsNullRef(box)) return false;
  PutBox(box, Debugging);
  return true;
}

bool fntrspel(int32_t s) {
  // String ids are multiples of 3 from kFirstStringId up to below EndStrs; others are refused
  // before SpellIt sees them.
  if (!MultipleOf3(s) || s < kFirstStringId || s >= EndStrs) return false;
  SpellIt(s, 1);
  return true;
}

bool fntsetdmp(int32_t set) {
  RaisedTrace raised;
  myShoSet(set, 0);
  return true;
}

bool fnttreedmp(Ref<trees> t) {
  __int__ slot{kStackRecord};
  FindDumpSlot(t.Share(), &slot);
  // A negative slot number skips this dump, but the tree itself is still shown below.
  if (slot.value >= 0) fndumpslot(t.Share(), slot.value);
  ShoTreDeep(t.get(), 999, 0);
  return true;
}

bool fnttabdmp(Ref<trees> table) {
  // Follows the chain through slot 1 and stops at the first entry that is not a table.
  for (const trees* e = table.get(); KindOf(e) == kKindTable; e = e->slots[1]) ShoTreDeep(e, 9999, 0);
  return true;
}

bool fnttoptree(Ref<trees> t, int32_t ch) {
  sWriteLn();
  if (ch > 0) {
    sWriteC('*');
    // A blank or control character shows only the star; 0 or less shows no mark.
    if (ch > ' ') sWriteC(static_cast<char>(ch));
    sWriteC(' ');
  }
  // With tracing off only the new line and the mark are written, not the tree.
  if (Debugging > 0) {
    RaisedTrace raised;
    ShoTreDeep(t.get(), 9999, 0);
  }
  return true;
}

// The tree argument is ignored; the whole transition list is shown.
bool fnttranslsts(Ref<trees>) {
  ShowTransList();
  return true;
}

}  // namespace mox
