#include "compiler/scanner_gen/set_positions.h"

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/traced_reads.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/tables/trans_tables.h"
#include "runtime/objects/int32.h"

namespace mox::scanner_gen {
namespace {

constexpr int32_t kDumpTraceLevel = 2;

// Both trace switches off, as after every dump.
void TracesOff() {
  Debugging = 0;
  NoisyScan = 0;
}

// " " head ":" and the dump of the set, at trace level 2.
void DumpLabelled(void (*head)(int32_t), int32_t label, int32_t set) {
  Debugging = kDumpTraceLevel;
  fntrasci(' ');
  head(label);
  fntrasci(':');
  fntsetdmp(set);
  TracesOff();
}

void WriteLetter(int32_t letter) { fntrasci(letter); }

}  // namespace

// SetEltInx(int element, set s) -> int position: -1 unless element in s, else the k with setelem(k, s) = element
bool ntSetEltInx(int32_t element, int32_t s, __int__* position) {
  NtFrame nt("ntSetEltInx", SetEltInx_err, AsInt(element), AsSet(s));
  int32_t found = -1;
  if (!fnnotinset(element, s)) {
    LocalInt e;
    for (int32_t k = 0; fnsetelem(k, s, &e); ++k) {
      if (e.value == element) {
        found = k;
        break;
      }
    }
  }
  return nt.Exit(OutInt(position, found));
}

bool SetEltInx_err(int32_t k) { return NoMessages(k); }

// SeeSetSets(int letter, set s) -> " A:" dump of s, per member " k:" dump of |member|, " =A "
bool ntSeeSetSets(int32_t letter, int32_t s) {
  NtFrame nt("ntSeeSetSets", SeeSetSets_err, AsInt(letter), AsSet(s));
  DumpLabelled(&WriteLetter, letter, s);
  LocalInt e;
  for (int32_t k = 0; fnsetelem(k, s, &e); ++k) {
    Debugging = kDumpTraceLevel;
    sWriteLn();
    DumpLabelled(&sWriteI, k, e.value < 0 ? WrapNeg(e.value) : e.value);
  }
  fntrasci(' ');
  fntrasci('=');
  fntrasci(letter);
  fntrasci(' ');
  return nt.Exit();
}

bool SeeSetSets_err(int32_t k) { return NoMessages(k); }

// SeeDeTrans(int n) -> n > 0 | line end, n, each DFSM entry read last to first at trace level 2, line end
bool ntSeeDeTrans(int32_t n) {
  NtFrame nt("ntSeeDeTrans", SeeDeTrans_err, AsInt(n));
  if (n <= 0) {
    int32_t saved = Debugging;
    Debugging = kDumpTraceLevel;
    sWriteLn();
    sWriteI(n);
    TracesOff();
    EachEntryTraced(&fngetadetran, [](const TransEntry&) { return true; });
    sWriteLn();
    Debugging = saved;
  }
  return nt.Exit();
}

bool SeeDeTrans_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
