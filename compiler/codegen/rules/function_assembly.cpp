/*
 * Writes, for one nonterminal, first its error companion and then its function, as text on the
 * output. ntdoflatter checks the definition's shape, resets the layout and runs one && chain in
 * which the first failing step stops all later ones; text already put out is not taken back.
 * Companion, Head, ntflatten and Exit each write the next stretch, so their order is the order of
 * the generated text. They share the layout cells and the two trace switches, and each half gets
 * its own extension of the caller's table.
 */
#include "compiler/codegen/rules/function_assembly.h"

#include <utility>

#include "compiler/codegen/names/attribute_dumps.h"
#include "compiler/codegen/names/attribute_passing.h"
#include "compiler/codegen/names/param_lists.h"
#include "compiler/codegen/names/variable_discovery.h"
#include "compiler/codegen/rules/error_clauses.h"
#include "compiler/codegen/rules/flatten.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/compile/trace_controls.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr int32_t kQuote = 34;
constexpr int32_t kEquals = 61;
constexpr int32_t kHeaderError = 1;
constexpr int32_t kBodyError = 2;
constexpr int32_t kFirstClause = 1;
constexpr int32_t kClauseTrace = 80000;
constexpr int32_t kTraceLevel = 2;
// The head's column and the fold before "boolean ok=true;".
constexpr int32_t kHeadColumn = 16;
// The columns the dumps of the traces start from: kind x 18 + name + 42
// on entry, name + 9 on exit.
constexpr int32_t kEntryDumpPerKind = 18;
// With kind 1 and a length of 3 the entry dump starts from 1 x 18 + 3 + 42 = 63, and the exit dump
// from 3 + 9 = 12.
constexpr int32_t kEntryDumpExtra = 42;
constexpr int32_t kExitDumpExtra = 9;

// Cells 1 to 5 of the layout: the last line marked, then column,
// ok-test flag, indentation and blank flag.
bool SetLayout(int32_t last_line, int32_t column) {
  // The cells outlive each writer, so they are set afresh before the companion and again before
  // the function; otherwise the function would begin with the column and flags the companion's
  // text left behind.
  return fnputat(kLayoutLastLine, last_line) && fnputat(kLayoutColumn, column) && fnputat(kLayoutOkTest, 0) &&
         fnputat(kLayoutIndent, 0) && fnputat(kLayoutNoBlank, 0);
}

// T with key -5 bound to er[attribute](vars), arity 1.
bool WithErrorContext(const Ref<trees>& table, Ref<trees> attribute, Ref<trees> vars, LocalTree* extended) {
  // Null attribute and null vars give the context for the companion's own clauses; the name and
  // the collected variables give the one under which the body is written.
  Ref<trees> context = build(code::kEr, std::move(attribute), std::move(vars), nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, 1);
  return fnlxintoat(kKeyErrCallContext, table.Share(), std::move(context), extended);
}

bool Line() {
  WriteLx();
  return true;
}

// The name between double quotes after the sign: "+name" or "-name".
bool QuotedName(const char* sign, int32_t name) {
  // The quotes belong to the generated program, where the name becomes a string literal: for a
  // nonterminal expr the entry trace reads sWriteS("+expr").
  return fnascii(kQuote) && Put(sign) && fnspell(name) && fnascii(kQuote);
}

// Both trace switches off.
void TracesOff() {
  Debugging = 0;
  NoisyScan = 0;
}

// The debug number of the grammar's header, 0 without one.
int32_t DebugNumber() {
  // A global tree that is no sl node counts as no debug number, so tracing of a single nonterminal
  // stays off.
  LocalTree slot;
  fnseeglobaltree(&slot);
  return IsCode(slot.get(), code::kSl) ? TreeIntOf(slot.get()) : 0;
}

// Steps 8.1 to 8.6: the error companion, one arm per clause.
bool Companion(int32_t name, const Ref<trees>& table, const Ref<trees>& clause_table, const Ref<trees>& body,
               bool traced) {
  LocalInt next;
  // The blank flag is set right after the opening parenthesis, so that the first parameter follows
  // it without a separating blank. In the generated companion, errnx 0 returns true before the
  // switch is reached; any other number runs its clause and then Abortit.
  return Line() && Put("boolean ") && fnspell(name) && Put("_err(") && NoBlank(1) &&
         ntfindvars(kVarsParams, table.Share(), 0, nullptr, nullptr, body.Share()) && Put("int errnx) {") &&
         ntfindvars(kVarsClauseHolders, table.Share(), 0, nullptr, nullptr, body.Share()) && Line() &&
         Put(" boolean ok=true; if (errnx==0) return true;") && Line() && Put(" BeginErrorLine(); switch(errnx) {") &&
         ntfinderrs(kClauseTrace, 0, clause_table.Share(), kFirstClause, &next, body.Share()) && Then([traced] {
           // The switches are set again here, whatever state the clause writer left them in, so a
           // traced nonterminal stays traced until Head turns both off.
           if (traced) {
             Debugging = kTraceLevel;
           } else {
             TracesOff();
           }
         }) &&
         Line() && Put(" case 0: break;}~switch") && Line() && Put(" Abortit(SyntaxErrLine);") && Line() &&
         Put(" return true;}~") && fnspell(name) && Put("_err") && Line() && Line();
}

// Steps 11 to 15: the head, the locals and the entry trace.
bool Head(int32_t name, int32_t length, const Ref<trees>& body_table, const Ref<trees>& inh, const Ref<trees>& syn,
          int32_t kind, int32_t number, const Ref<trees>& body) {
  // Tracing ends once "boolean ok=true;" is written, so the locals and the body are generated with
  // both switches off. Synthesized attributes are declared before the body's locals. An optional
  // piece has the form "condition || Put", so leaving it out counts as success and the chain goes
  // on.
  return ntmakeforward(name, inh.Share(), syn.Share(), kind, false) && Put(" {") &&
         ntLineFold(kHeadColumn, false, -1, 0, 0) && Put("boolean ok=true;") && Then(TracesOff) &&
         ntfindvars(kVarsSynthesized, body_table.Share(), 0, nullptr, nullptr, syn.Share()) &&
         ntfindvars(kVarsLocals, body_table.Share(), 0, nullptr, nullptr, body.Share()) && Line() &&
         Put(" int errnx=0;") && Line() && Put(" EnterEx(") && Then([number] { WriteI(number); }) &&
         Put("); if (Debugging>0) {sWriteS(") && QuotedName("+", name) && Put(");") &&
         (kind != kRuleKindTransformer || Put(" ShoTree(thetree);")) &&
         ntshowdeprams(WrapAdd(WrapAdd(WrapMul(kind, kEntryDumpPerKind), length), kEntryDumpExtra), 0, inh.Share()) &&
         Put(" sWriteLn();}~if");
}

// Steps 18 to 20: the exit trace, the copy-out, EnterEx(-N).
bool Exit(int32_t name, int32_t length, const Ref<trees>& syn, int32_t number) {
  // Without synthesized attributes there is nothing to dump or copy: the exit trace keeps only the
  // "if (!ok)" branch and the copy-out is dropped. With them, the generated function copies out
  // only when ok is true. The closing EnterEx mirrors the one in Head: number 12 gives EnterEx(12)
  // on entry and EnterEx(-12) on exit.
  bool results = !IsNoTree(syn.get());
  return Line() && Put(" if (Debugging>0) {") && Line() && Put("  sWriteS(") && QuotedName("-", name) && Put(");") &&
         Line() &&
         (results ? Put("  if (ok) {") && ntshowdeprams(WrapAdd(length, kExitDumpExtra), 1, syn.Share()) &&
                        Put("}~if") && Line() && Put("  else")
                  : Put("  if (!ok)")) &&
         Put(" sWriteS(") && fnascii(kQuote) && Put("  ----") && fnascii(kQuote) && Put(");") && Line() &&
         Put("  ShoBool(ok); sWriteLn();}~if") && Line() &&
         (!results || (Put(" if (ok) {") && ntcopydeprams(syn.Share()) && Put("}~if") && Line())) &&
         Put("EnterEx(-") && Then([number] { WriteI(number); }) && Put("); return ok;}~nt") && fnspell(name) && Line();
}

}  // namespace

// doflatter(str name, table, tree inh, tree syn, int kind, int N) on nt(no[kind](-, -), body) -> companion, function
bool ntdoflatter(int32_t name, Ref<trees> table, Ref<trees> inh, Ref<trees> syn, int32_t kind, int32_t number,
                 Ref<trees> thetree) {
  NtFrame nt("ntdoflatter", [name](int32_t k) { return doflatter_err(name, k); }, AsTree(thetree.get()),
             AsStrn(name), AsTable(table.get()), AsTree(inh.get()), AsTree(syn.get()), AsInt(kind), AsInt(number));
  // A borrowed pointer: thetree is held by value and never moved from here, which keeps the
  // definition alive to the end.
  const trees* definition = thetree.get();
  Ref<trees> head = ChildOf(definition, kRuleHead);
  Ref<trees> body = ChildOf(definition, kRuleBody);
  LocalTree clause_table, body_table, vars;
  LocalInt length;
  bool traced = false;
  // Each nt.Err sets the message for the steps after it, so its place in the chain decides what a
  // failure reports; the steps before the first one fail silently. The variables must be collected
  // before the second WithErrorContext, which takes them over.
  nt.ok = IsCode(definition, code::kNt) && IsCode(head.get(), code::kNo) && fnlengthref(name, &length) &&
          SetLayout(-1, 0) && WithErrorContext(table, nullptr, nullptr, &clause_table) && Then([&] {
            // The progress line shows the string id before the name, and that id is what a debug
            // number is made from: a line starting "57=" means that 100057 traces this
            // nonterminal.
            sWriteI(name);
            fntrasci(kEquals);
            fntrspel(name);
            sWriteLn();
            traced = DebugNumber() == WrapAdd(name, kTraceOneNonterminal);
            if (traced) {
              Debugging = kTraceLevel;
              fnttreedmp(body.Share());
            } else {
              TracesOff();
            }
          }) &&
          nt.Err(kHeaderError) && Companion(name, table, clause_table.Share(), body, traced) &&
          ntfindvars(kVarsCollect, table.Share(), 0, nullptr, &vars, body.Share()) &&
          WithErrorContext(table, fnmakeinttree(name), vars.Take(), &body_table) && SetLayout(0, kHeadColumn) &&
          Head(name, length.value, body_table.Share(), inh, syn, kind, number, body) &&
          nt.Err(kBodyError) && codegen::ntflatten(body_table.Share(), kBlockTop, 0, body.Share()) &&
          Exit(name, length.value, syn, number);
  return nt.Exit();
}

// The name is passed along because both messages end with its spelling; the frame in ntdoflatter
// binds it for that purpose.
bool doflatter_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {kHeaderError, "Failed generating the header for ", kSpellName},
      {kBodyError, "Failed generating the body of ", kSpellName},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox::codegen
