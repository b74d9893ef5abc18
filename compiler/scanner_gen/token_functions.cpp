/*
 * Writes the text of the generated scanner's token loop, its action cases and its start-up
 * function. ntBuildGtokn calls itself with other modes to put the pieces in order: below 50 action
 * sets the cases stand inside Getoken's switch, from 50 on the ActSet functions come first and
 * Getoken only dispatches to them. Head opens the loop and the switch that Tail closes, so the two
 * must stay in step. The pieces share the output channel, the layout cells in the image and the
 * global trace switches, which the trace helpers reset as they go.
 */
#include "compiler/scanner_gen/token_functions.h"

#include <string_view>
#include <utility>

#include "compiler/codegen/rules/error_clauses.h"
#include "compiler/codegen/rules/flatten.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/progress.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/set_positions.h"
#include "compiler/scanner_gen/set_values.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "compiler/scanner_gen/tranlist/reserved_word_lines.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox::scanner_gen {
namespace {

using codegen::Put;

constexpr int32_t kInlineLast = kFunctionForm - 1;
constexpr int32_t kFunctionLast = 8999;
// Tied to the ix>>4 that Head writes into the generated dispatch: both must split the codes into
// the same groups of 16.
constexpr int32_t kGroupSize = 16;
constexpr int32_t kDumpEntries = 200000;  // selector q + this: case q's entries dumped
constexpr int32_t kKeyScannerAction = -3;
constexpr int32_t kCodeProgress = 10010;
constexpr int32_t kCaseMark = 190;
constexpr int32_t kQuietActLog = 7;
constexpr int32_t kSetLetter = 'A';

// A line of text and its line end.
void Line(std::string_view text) {
  Put(text);
  WriteLx();
}

// The "G" mode trace line of the debug channel; `raise` first sets
// Debugging to 1 so that it is seen, `ended` ends it instead of a blank.
void TraceMode(int32_t mode, bool raise, bool ended) {
  // Both trace switches are off on return, whatever they were before, so a caller that wants
  // tracing has to set Debugging afterwards, as WriteCase does.
  if (raise) Debugging = 1;
  sWriteLn();
  fntrasci('G');
  sWriteI(mode);
  if (ended) {
    sWriteLn();
  } else {
    fntrasci(' ');
  }
  TracesOff();
}

// The table with the scanner actions' context on top: no error companion
// (every error call is "do_serr()") and the in-action mark.
bool ActionContext(const Ref<trees>& table, LocalTree* context) {
  LocalTree with_errors;
  return fnlxintoat(codegen::kKeyErrCallContext, table.Share(),
                    BuildNode(code::kEr, fnmakeinttree(0), Ref<trees>()), &with_errors) &&
         fnlxintoat(kKeyScannerAction, with_errors.Share(), BuildNode(code::kNo, Ref<trees>()), context);
}

// An action written as a statement of the case; one that cannot be written
// ends the compile rather than leave a broken case.
void FlattenAction(const LocalTree& context, Ref<trees> action) {
  // The action is moved into ntflatten, so a second reference is kept for the failure report.
  Ref<trees> kept = action.Share();
  if (!codegen::ntflatten(context.Share(), codegen::kBlockList, 2, std::move(action))) {
    codegen::ntOopsFail(kOopsBuildGtokn, std::move(kept));
  }
}

// One case: its semantic actions and end-of-input action by descending
// number, then the token action of the largest code.
void WriteCase(int32_t q, int32_t actions, const Ref<trees>& list, const LocalTree& context, int32_t selector) {
  fntrasci(kCaseMark);
  WriteLx();
  Put("  case ");
  WriteI(q);
  Put(":");
  LocalBool logged;
  ntActLog(kQuietActLog, q, 0, list.Share(), &logged);
  // Each case starts with these layout cells at 0, so that the layout of the case before does not
  // carry over.
  for (int32_t slot = kLayoutColumn; slot <= kLayoutNoBlank; ++slot) fnputat(slot, 0);
  sWriteI(selector);
  if (selector == q) {
    fntrasci('=');
    Debugging = 2;
  } else {
    fntrasci('/');
    TracesOff();
  }
  sWriteI(q);
  fntrasci(' ');
  Ref<trees> pending;
  int32_t pending_token = 0;
  int32_t written = 0;
  LocalInt m;
  for (int32_t j = 0; fnsetelem(j, actions, &m); ++j) {
    LocalTree entry;
    // A number without an ac entry ends the walk, but a token action found so far and the closing
    // break are still written.
    if (!ntFindNumAct(m.value, &entry, list.Share()) || !IsCode(entry.value, code::kAc)) break;
    Ref<trees> action = ChildOf(entry.value, 2);
    if (selector == q + kDumpEntries) {
      fnttoptree(entry.Share(), 'I');
      fntsetdmp(written);
    }
    // Only one token action survives per case. With tr 5, another action and tr 9, the other
    // action is written at once, tr 9 replaces tr 5 as pending and is written last, and tr 5 is
    // dropped. On equal codes the first one met stays. A tr of 1 or less is written at once like
    // the other actions.
    if (IsCode(action.get(), code::kTr) && TreeIntOf(action->slots[0]) > 1) {
      int32_t token = TreeIntOf(action->slots[0]);
      if (token > pending_token) {
        pending_token = token;
        pending = std::move(action);
      }
    } else if (fnnotinset(m.value, written)) {
      // The set of numbers already written keeps an action from appearing twice in one case.
      FlattenAction(context, std::move(action));
      written = Added(m.value, written);
    }
  }
  if (pending_token > 0) FlattenAction(context, std::move(pending));
  WriteLx();
  Put("   break;");
}

// Cases (mode 9999: all; 10000 + k: the codes of group k).
bool Cases(int32_t mode, const Ref<trees>& table, const Ref<trees>& list, int32_t sets, int32_t selector) {
  // Set once per call, while WriteCase clears its own range of layout cells for each case.
  fnputat(kLayoutLastLine, -1);
  TraceMode(mode, true, true);
  LocalTree context;
  if (!ActionContext(table, &context)) return false;
  LocalInt actions;
  for (int32_t i = 0; fnsetelem(i, sets, &actions); ++i) {
    int32_t q = i + 1;
    // Code q is the position plus 1, because code 0 stands for no action set. Code 35 belongs to
    // group 35 / 16 = 2 and is written in mode 10002; group 0 holds only codes 1 to 15.
    if (mode == kAllCases || mode == q / kGroupSize + kGroupCases) WriteCase(q, actions.value, list, context, selector);
  }
  Debugging = 0;
  return true;
}

// Getoken's head up to the dispatch on the action-set code of n sets.
bool Head(int32_t n, int32_t width) {
  TraceMode(-n, false, false);
  Line("private void Getoken() {int ix, cx=0; boolean ok=true; errnx=0;");
  Line(" if (DeferAbort) Abortit(\"\");");
  Line(" ShoTokSwap(); NexToken=0; while (true) {");
  Line("  ix=0;");
  Line("  LastCharacter=ScanNextCh;");
  Line("  if (LastCharacter>' ') EchoCh(LastCharacter); else EchoCh(' ');");
  Line("  if (badChar) NexToken=-1; else {");
  // At the end of input the generated loop still takes one step through the table on Null_Char, so
  // that a pending token can finish. Only the next round sees badChar and sets NexToken to -1,
  // with ix left at 0.
  Line("   if (EndFi()) {ScanNextCh=Null_Char; badChar=true;}");
  Line("   else if (EndLine()) {ReadLin(); ScanNextCh=Null_Char;}");
  Line("    else ScanNextCh=ReadCh();");
  // The width written here must be the one the state table was laid out with, since the generated
  // code finds a cell at CurrentState * width + class.
  Put("   cx=charClass[ORD(ScanNextCh)&255]; ix=CurrentState*");
  WriteI(width);
  Line("+cx;");
  Line("   if (ix>=0) if (ix<LENGTH(StateTable)) ix=StateTable[ix];}~else");
  Line("  if (NoisyScan) {");
  Line("   sWriteC(' '); sWriteC('`'); sWriteI(CurrentState);");
  Line("   if ((ORD(ScanNextCh)-33)&4095 > 93) {");
  Line("    sWriteC('-'); sWriteI(ORD(ScanNextCh));}~if");
  Line("   else {sWriteC('+'); sWriteC(ScanNextCh);}~else");
  Line("   sWriteC('/'); sWriteI(cx); sWriteC('=');");
  Line("   sWriteI(ix>>12); sWriteC(','); sWriteI(ix&0xFFF);}~if");
  // A cell holds code * 4096 + next row, so the low 12 bits give the next state and the shift by
  // 12 gives the action-set code. A cell of 12290 means state 2 and code 3.
  Line("  CurrentState=ix&0xFFF;");
  if (n <= kInlineLast) return Put("  ix=ix>>12; switch(ix) {");
  Put("  ix=ix>>12; switch(ix>>4) {");
  // The bound is the same as in the loop that writes the ActSet functions, so each call has its
  // function. For n = 50 the groups run from 50 / 16 = 3 down to 0.
  for (int32_t k = n / kGroupSize; k >= 0; --k) {
    WriteLx();
    Put("  case ");
    WriteI(k);
    Put(":");
    WriteLx();
    Put("   ActSet");
    WriteI(k);
    Put("(ix);");
    WriteLx();
    Put("   break;");
  }
  return true;
}

// The word chain of the scanner information no(eq chain, nt[max], chars,
// words); a record missing or of another shape ends the compile.
Ref<trees> WordChain(const Ref<trees>& table) {
  LocalTree info;
  fnfrmlexval(kKeyScanInfo, table.Share(), &info);
  if (!IsCode(info.value, code::kNo) || !IsCode(ChildOf(info.value, 2).get(), code::kNt)) {
    codegen::ntOopsFail(kOopsBuildGtokn, info.Take());
  }
  return ChildOf(info.value, 4);
}

// Getoken's tail and InitzScanner with the reserved words.
bool Tail(const Ref<trees>& table) {
  // Closes the switch that Head opened. The loop then goes round again until an action, or the end
  // of input, has made NexToken nonzero.
  Line("}~switch");
  TraceMode(kGetokenTail, true, false);
  Line("  if (NexToken !=0) break;}~while");
  Line(" if (NoisyScan) {sWriteC('/'); sWriteI(NexToken);}~if}~Getoken");
  WriteLx();
  Ref<trees> words = WordChain(table);
  LocalInt count, category;
  // The word chain is walked twice: this first pass gives the count, because the size of ResWords
  // is written before its entries, and the second pass writes them. A count of 10 declares
  // int[12].
  if (!ntdoreswds(false, &count, &category, words.Share())) codegen::ntOopsFail(kOopsBuildGtokn, std::move(words));
  Put("private boolean InitzScanner() {int ix; static int[");
  WriteI(count.value + 2);
  Line("] ResWords;");
  Line(" EquivClassTables=EquivTbls;");
  Line(" ResWordList=ResWords; ScanNextCh=Null_Char;");
  return ntdoreswds(true, &count, &category, std::move(words)) &&
         Then([] { Line(" badChar=false; return fnStartScanner(false);}~InitzScanner"); });
}

}  // namespace

// BuildGtokn(int mode, table T, tree list, int sets, int width, int selector)
//   -> 9009: tail | below 0: head | 0..49: inline form | 50..8999: function form | cases
bool ntBuildGtokn(int32_t mode, Ref<trees> table, Ref<trees> list, int32_t sets, int32_t width, int32_t selector) {
  NtFrame nt("ntBuildGtokn", BuildGtokn_err, AsInt(mode), AsTable(table.get()), AsTree(list.get()), AsSet(sets),
             AsInt(width), AsInt(selector));
  // Runs another mode on the same table, list and sets; the trees are shared because several calls
  // follow one another.
  auto again = [&](int32_t m) { return ntBuildGtokn(m, table.Share(), list.Share(), sets, width, selector); };
  // The mode ranges tested here do not overlap. Cases has no range test of its own and so has to
  // come last.
  nt.ok = nt.Alt([&] { return mode == kGetokenTail && Tail(table); },
                 [&] { return mode < 0 && Head(-mode, width); },
                 [&] {
                   if (mode < 0 || mode > kInlineLast) return false;
                   // Without action sets there is nothing to dispatch on, and -0 could not select
                   // the head either.
                   if (mode == 0) codegen::ntOopsFail(kOopsBuildGtokn, list.Share());
                   TraceMode(mode, true, false);
                   ntSeeSetSets(kSetLetter, sets);
                   // The order is the order of the generated text: head, cases, the empty case for
                   // code 0, then the tail that closes the switch.
                   return again(-mode) && again(kAllCases) && Then([] {
                            WriteLx();
                            Put("  case 0:break;");
                          }) &&
                          again(kGetokenTail);
                 },
                 [&] {
                   if (mode < kFunctionForm || mode > kFunctionLast) return false;
                   TraceMode(mode, true, false);
                   ntSeeSetSets(kSetLetter, sets);
                   bool ok = true;
                   // The functions are written from the highest group down, each wrapping the
                   // cases of its own group, and all of them before Getoken's head.
                   for (int32_t k = mode / kGroupSize; ok && k >= 0; --k) {
                     Put("private void ActSet");
                     WriteI(k);
                     codegen::ntProgress(kCodeProgress, k);
                     Put("(int ix) {boolean ok=true; errnx=0; switch (ix) {");
                     ok = again(kGroupCases + k);
                     if (!ok) break;
                     Put("}~switch}~ActSet");
                     WriteI(k);
                     WriteLx();
                     WriteLx();
                   }
                   return ok && again(-mode) && again(kGetokenTail);
                 },
                 [&] { return Cases(mode, table, list, sets, selector); });
  return nt.Exit();
}

bool BuildGtokn_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::scanner_gen
