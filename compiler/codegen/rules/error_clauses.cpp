#include "compiler/codegen/rules/error_clauses.h"

#include <initializer_list>
#include <utility>

#include "compiler/codegen/names/variable_discovery.h"
#include "compiler/codegen/rules/flatten.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/codegen/text/text_out.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_replace.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr int32_t kClauseIndent = 1;
constexpr int32_t kBreakColumn = 6;
constexpr int32_t kCallWidth = 31;    // what an error call counts besides its companion's name
constexpr int32_t kCallCounted = 16;  // of which its own writers count

// The child that holds the source line of a statement the walk does not
// enter, 0 for a node without one.
int32_t LineChildOf(const trees* t) {
  if (IsOneOf(t, {code::kAs, code::kFn, code::kNt})) return 4;
  if (IsCode(t, code::kMt)) return 2;
  if (IsCode(t, code::kOt)) return 1;
  return 0;
}

// One arm of the companion's switch: " case " k ":" the clause's statements
// "break;"; the er node rebuilt in place with its number.
bool ClauseArm(const Ref<trees>& table, int32_t k, const Ref<trees>& er) {
  for (int32_t cell = kLayoutColumn; cell <= kLayoutNoBlank; ++cell) {
    if (!fnputat(cell, 0)) return false;
  }
  WriteLx();
  Put(" case ");
  WriteI(k);
  Put(":");
  Ref<trees> clause = ChildOf(er.get(), 1);
  if (!(ntflatten(table.Share(), kBlockList, kClauseIndent, clause.Share()) && ntNewLine(kClauseIndent, kBreakColumn) &&
        Put("break;"))) {
    return false;
  }
  Debugging = 0;
  NoisyScan = 0;
  replacetree(er.Share(), BuildNode(code::kEr, fnmakeinttree(k), std::move(clause), ChildOf(er.get(), 2)));
  return true;
}

// The arguments of a companion call: the variables its clauses use
// (ErrVarTree), each followed by a comma.
bool ClauseArguments(const Ref<trees>& table, Ref<trees> vars) {
  constexpr int32_t kNoneDeclared = 0;
  return ntfindvars(kVarsArgs, table.Share(), kNoneDeclared, nullptr, nullptr, std::move(vars));
}

}  // namespace

// finderrs(int, int depth, table, int first ^int next) on a body -> the arms of its error clauses in body order
bool ntfinderrs(int32_t trace, int32_t depth, Ref<trees> table, int32_t first, __int__* next, Ref<trees> thetree) {
  NtFrame nt("ntfinderrs", finderrs_err, AsTree(thetree.get()), AsInt(trace), AsInt(depth), AsTable(table.get()),
             AsInt(first));
  const trees* t = thetree.get();
  int32_t deeper = WrapAdd(depth, 1);
  int32_t after = first;
  LocalInt mid;
  if (IsNoTree(t) || IsOneOf(t, {code::kTr, code::kTk, code::kXf})) {
    nt.ok = true;
  } else if (IsOneOf(t, {code::kAc, code::kAl, code::kCa, code::kDo, code::kLc, code::kNo})) {
    LocalInt end;
    nt.ok = ntfinderrs(trace, deeper, table.Share(), first, &mid, ChildOf(t, 1)) &&
            ntfinderrs(trace, deeper, table.Share(), mid.value, &end, ChildOf(t, 2));
    after = end.value;
  } else if (IsOneOf(t, {code::kNc, code::kPl, code::kSt})) {
    nt.ok = ntfinderrs(trace, deeper, table.Share(), first, &mid, ChildOf(t, 1));
    after = mid.value;
  } else if (IsCode(t, code::kDl)) {
    if (!ntLogLino(trace, depth, ChildOf(t, 3))) ntOopsFail(kOopsFindErrs, std::move(thetree));
    nt.ok = ntfinderrs(trace, deeper, table.Share(), first, &mid, ChildOf(t, 1));
    after = mid.value;
    if (nt.ok && !ntLogLino(trace, WrapNeg(depth), ChildOf(t, 3))) ntOopsFail(kOopsFindErrs, std::move(thetree));
  } else if (IsCode(t, code::kEr)) {
    nt.ok = ClauseArm(table, first, thetree);
    after = WrapAdd(first, 1);
  } else if (int32_t line = LineChildOf(t); line == 0 || !ntLogLino(trace, depth, ChildOf(t, line))) {
    ntOopsFail(kOopsFindErrs, std::move(thetree));
  }
  return nt.Exit(OutInt(next, after));
}

// dodoerr(table, bool test, int indent) -> ("ok=" | "if (") (name "_err(" arguments "errnx)" | "do_serr()") [") "]
bool ntdodoerr(Ref<trees> table, bool test, int32_t indent) {
  NtFrame nt("ntdodoerr", dodoerr_err, AsTable(table.get()), AsBool(test), AsInt(indent));
  LocalTree context;
  nt.ok = fnfrmlexval(kKeyErrCallContext, table.Share(), &context) && IsCode(context.get(), code::kEr);
  if (nt.ok) {
    int32_t name = TreeIntOf(context.get());
    LocalInt length;
    nt.ok = (name == 0 || fnlengthref(name, &length)) &&
            ntLineFold(WrapAdd(length.value, kCallWidth), false, indent, 0, kCallCounted) &&
            Put(test ? "if (" : "ok=") &&
            (name == 0 ? Put("do_serr()")
                       : fnspell(name) && Put("_err(") && NoBlank(1) &&
                             ClauseArguments(table, ChildOf(context.get(), 1)) && Put("errnx)")) &&
            (!test || Put(") ")) && ntTestOK(0);
  }
  return nt.Exit();
}

// LogLino(int, int) on sl[line] | none -> (nothing)
bool ntLogLino(int32_t trace, int32_t depth, Ref<trees> thetree) {
  NtFrame nt("ntLogLino", LogLino_err, AsTree(thetree.get()), AsInt(trace), AsInt(depth));
  nt.ok = IsCode(thetree.get(), code::kSl) || IsNoTree(thetree.get());
  return nt.Exit();
}

bool finderrs_err(int32_t k) { return NoMessages(k); }
bool dodoerr_err(int32_t k) { return NoMessages(k); }
bool LogLino_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
