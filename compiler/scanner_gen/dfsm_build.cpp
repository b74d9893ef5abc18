#include "compiler/scanner_gen/dfsm_build.h"

#include <utility>

#include "compiler/codegen/names/variable_discovery.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/progress.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/empty_moves.h"
#include "compiler/scanner_gen/ndfsm_build.h"
#include "compiler/scanner_gen/set_positions.h"
#include "compiler/scanner_gen/set_values.h"
#include "compiler/scanner_gen/transition_displays.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/packed_attrs.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/tables/trans_tables.h"
#include "runtime/objects/int32.h"
#include "runtime/objects/static_data.h"

namespace mox::scanner_gen {
namespace {

constinit StaticString kErrnx(" int errnx;");

constexpr int32_t kInfoProgress = 9999;
constexpr int32_t kVarsProgress = -2;
constexpr int32_t kFsmProgress = 10001;
constexpr int32_t kFsmProgressEvery = 4;
constexpr int32_t kDumpListMode = 7;
constexpr int32_t kDumpActionsMode = 10;
constexpr int32_t kVarsTraceMode = 12;
constexpr int32_t kDumpLevel = 7;
constexpr int32_t kVarsTraceLevel = 2;
constexpr int32_t kSeeList = 1;
constexpr int32_t kSeeActions = 3;
constexpr int32_t kSeeContributor = 8;
constexpr int32_t kSeeDfsmMove = 9;
constexpr int32_t kNdfsmDisplay = 1;
constexpr int32_t kReducedDisplay = 2;
constexpr int32_t kNoDfsmDump = 3;
constexpr int32_t kEndOfInput = 256;
constexpr int32_t kBlank = 32;
constexpr int32_t kDlSign = 198;    // written as the two letters Dl
constexpr int32_t kStateSign = 160;  // written as the letter t

// The codes 1 to 255 but the blank and 8 to 13.
int32_t NonBlank() {
  int32_t set = 0;
  for (int32_t c = 1; c <= 255; ++c) {
    if ((c < 8 || c > 13) && c != kBlank) set = Added(c, set);
  }
  return set;
}

// What the set-up hands to the phases and the results.
struct Machine {
  Ref<trees> table;
  Ref<trees> list;
  int32_t partition = 0;
  int32_t halt_class = 0;
  Ref<trees> token_list;
  int32_t first_rule = 0;
  int32_t state_set = 0;
  int32_t action_sets = 0;
};

bool Unpack(Ref<trees> environment, Machine& m) {
  LocalTree table, list;
  LocalInt defined, updated, codes, count;
  if (!fnunpackatts(std::move(environment), &table, &defined, &updated, &codes, &list, &count)) return false;
  m.table = table.Take();
  m.list = list.Take();
  return true;
}

// A dump of the tree at trace level 7, tracing off afterwards.
void DumpAt(int32_t label, Ref<trees> tree) {
  Debugging = kDumpLevel;
  codegen::ntTreeSee(label, std::move(tree));
  TracesOff();
}

// The NDFSM built from the list, its display, the declarations and the
// line " int errnx;".
bool SetUp(int32_t mode, Machine& m) {
  sWriteLn();
  fntrasci('@');
  sWriteLn();
  codegen::ntProgress(kInfoProgress, 0);
  if (!NewTransTables()) return false;
  int32_t predefined = Added(Added(0, 0), Added(Added(kBlank, 0), Added(Added(kEndOfInput, 0), 0)));
  LocalInt halt, partition, unused_number, first_rule;
  LocalTree unused_entry, tokens;
  if (!ntscannerform(mode, 1, m.list.Share(), NonBlank(), predefined, &halt, &partition, &unused_entry,
                     &unused_number, &tokens, &first_rule, m.list.Share())) {
    return false;
  }
  m.halt_class = halt.value;
  m.partition = partition.value;
  m.token_list = tokens.Take();
  m.first_rule = first_rule.value;
  TracesOff();
  codegen::ntProgress(kVarsProgress, 0);
  if (!IsCode(m.list.get(), code::kLx)) return false;
  if (mode == kDumpActionsMode) DumpAt(kSeeActions, ChildOf(m.list.get(), 2));
  if (!ntShowTrans(mode, kNdfsmDisplay, m.list.Share(), 0, 0, m.partition)) return false;
  // The declarations of the variables that the actions use, each once, at
  // the oldest entry of the catalogue that defines it (the walk answers
  // true or ends the compile).
  if (mode == kVarsTraceMode) Debugging = kVarsTraceLevel;
  codegen::ntfindvars(codegen::kVarsLocals, m.table.Share(), 0, nullptr, nullptr, ChildOf(m.list.get(), 2));
  TracesOff();
  WriteLx();
  WriteS(kErrnx.ref());
  WriteLx();
  return true;
}

// The display of the NDFSM without empty moves and "&" k.
bool ShowReduced(int32_t mode, const Machine& m) {
  if (!ntShowTrans(mode, kReducedDisplay, m.list.Share(), 0, 0, m.partition)) return false;
  sWriteLn();
  fntrasci('&');
  sWriteI(SizeOf(m.partition));
  sWriteLn();
  return true;
}

// The subset construction's state: the current DFSM state, the sets and
// the trace budget.
struct Subset {
  int32_t start;            // the set {0}
  int32_t current_set;
  int32_t current = 0;      // its number
  int32_t state_set;
  int32_t done;
  int32_t action_sets = 0;
  int32_t budget = kSubsetTraceBudget;
  int32_t entry_lines = kSubsetEntryLines;

  bool Traced() const { return budget > 0; }
  // An entry line: within both budgets. Without a bound of their own the
  // lines of large steps outgrow the debug channel's runaway limit.
  bool EntryTraced() {
    if (!Traced() || entry_lines <= 0) return false;
    --entry_lines;
    return true;
  }
  void ClassStep(int32_t x);
  bool NextState();
};

// The moves of the current state on class x: the union of the targets and
// of the actions of every NDFSM entry from one of its states on x.
void Subset::ClassStep(int32_t x) {
  int32_t target = 0;
  int32_t actions = 0;
  bool matched = false;
  LocalInt index, from, to, set, action, below;
  for (int32_t e = -1; fngetatran(e, &index, &from, &to, &set, &action, &below); e = below.value) {
    if (!fninset(x, set.value) || !fninset(from.value, current_set)) continue;
    matched = true;
    if (action.value != 0) actions = Added(action.value, actions);
    target = Added(to.value, target);
    codegen::ntTreeSee(kSeeContributor, nullptr);
    if (EntryTraced()) {
      sWriteLn();
      fntrasci('G');
      fntrasci('a');
      fntrasci('T');
      sWriteI(below.value);
      fntrasci(':');
      sWriteI(from.value);
      fntrasci(',');
      sWriteI(to.value);
      fntrasci('.');
      fntsetdmp(target);
      fntsetdmp(set.value);
      fntsetdmp(actions);
    }
  }
  if (actions != 0) action_sets = Added(actions, action_sets);
  int32_t next = -1;
  if (matched) {
    next = target == start ? 0 : target;
    if (next > 0) state_set = Added(next, state_set);
  }
  if (Traced()) {
    sWriteLn();
    fntrasci(kDlSign);
    sWriteI(current);
    fntrasci('.');
    sWriteI(next);
    fntrasci('/');
    sWriteI(x);
    fntrasci(',');
    sWriteI(actions);
    fntrasci(' ');
  }
  if (next >= 0) {
    fnnotherdetran(current, next, x, actions);
    codegen::ntTreeSee(kSeeDfsmMove, nullptr);
  }
  if (budget > 0) --budget;
  CalledOften();
}

// The current state done; the largest pending one becomes current. False
// when none is pending.
bool Subset::NextState() {
  int32_t new_done = Added(current, done);
  fntrasci(kStateSign);
  int32_t pending = Minus(state_set, new_done);
  TracesOff();
  if (Traced()) {
    fntrasci('+');
    sWriteI(SizeOf(state_set));
    for (int32_t s : {state_set, new_done, pending, done}) {
      sWriteLn();
      fntsetdmp(s);
    }
  }
  done = new_done;
  LocalInt largest;
  if (!fnsetelem(0, pending, &largest)) return false;
  current = current_set = largest.value;
  if (Traced()) fntsetdmp(current_set);
  return true;
}

}  // namespace

bool BuildDfsm(int32_t k, int32_t* state_set, int32_t* action_sets) {
  int32_t start = Added(0, 0);
  Subset s{start, start, 0, Added(WrapNeg(start), 0), 0};
  s.done = s.state_set;
  TracesOff();
  for (int32_t processed = 0;; processed = WrapAdd(processed, 1)) {
    if (processed % kFsmProgressEvery == 0) codegen::ntProgress(kFsmProgress, processed / kFsmProgressEvery);
    for (int32_t x = 0; x <= k; ++x) s.ClassStep(x);
    if (!s.NextState()) break;
  }
  *state_set = s.state_set;
  *action_sets = s.action_sets;
  return ntSeeDeTrans(kNoDfsmDump);
}

// buildscan1(line, mode, env) -> action sets, partition, table, list, first rule, states, k, tokens, state set, halt:
//   unpack [error 1] set-up [error 2] cycles [error 3] empty moves, display [error 4] subsets, dump
bool ntbuildscan1(int32_t line, int32_t mode, Ref<trees> environment, __int__* action_sets, __int__* partition,
                  __tree__* table, __tree__* list, __int__* first_rule, __int__* states, __int__* classes,
                  __tree__* token_list, __int__* state_set, __int__* halt_class) {
  NtFrame nt("ntbuildscan1", buildscan1_err, AsInt(line), AsInt(mode), AsTree(environment.get()));
  Machine m;
  nt.ok = Unpack(std::move(environment), m) && Then([&] {
            if (mode == kDumpListMode) DumpAt(kSeeList, m.list.Share());
          }) &&
          nt.Err(1) && SetUp(mode, m) && nt.Err(2) && RemoveEmptyCycles() && nt.Err(3) &&
          RemoveEmptyMoves(m.list.Share()) && ShowReduced(mode, m) && nt.Err(4) &&
          BuildDfsm(SizeOf(m.partition), &m.state_set, &m.action_sets);
  return nt.Exit(OutSet(action_sets, m.action_sets), OutSet(partition, m.partition), OutTable(table, std::move(m.table)),
                 OutTree(list, m.list.Share()), OutStrn(first_rule, m.first_rule),
                 OutInt(states, SizeOf(m.state_set)), OutInt(classes, SizeOf(m.partition)),
                 OutTree(token_list, std::move(m.token_list)), OutSet(state_set, m.state_set),
                 OutInt(halt_class, m.halt_class));
}

bool buildscan1_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "Failed starting to build scanner"},
                                             {2, "Failed removing empty cycles"},
                                             {3, "Failed removing empty moves"},
                                             {4, "Failed converting to DFSM"}};
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox::scanner_gen
