#include "compiler/codegen/rules/tree_statements.h"

#include <utility>

#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/block_glue.h"
#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/rules/rule_text.h"
#include "compiler/codegen/rules/typed_exprs.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/objects/int32.h"

namespace mox::codegen {
namespace {

constexpr int32_t kTrue = 1;

// ft(first, second, line).
constexpr int32_t kFtFirst = 1;
constexpr int32_t kFtSecond = 2;
constexpr int32_t kFtLine = 3;
// rt(subject, path, code, variable, line, name).
constexpr int32_t kRtSubject = 1;
constexpr int32_t kRtPath = 2;
constexpr int32_t kRtVariable = 4;
constexpr int32_t kRtLine = 5;
// mt(pattern, line).
constexpr int32_t kMtPattern = 1;
constexpr int32_t kMtLine = 2;
// vt(first, second) and eq(left, right).
constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;

// The two steps of ft(first, second, line) on the ft's own line: the
// variables of the first that the second leaves listed, merged with those
// of the second.
bool Chain(const Ref<trees>& table, int32_t outer, int32_t indent, bool later, const trees* ft, Ref<trees>& vars) {
  Ref<trees> line = ChildOf(ft, kFtLine);
  LocalTree first, remaining, second, merged;
  return ntflattree(table.Share(), outer, indent, later, line.Share(), &first, ChildOf(ft, kFtFirst)) &&
         ntVarUsed(ChildOf(ft, kFtSecond), table.Share(), outer, indent, &remaining, first.Take()) &&
         ntflattree(table.Share(), outer, indent, true, line.Share(), &second, ChildOf(ft, kFtSecond)) &&
         ntMergeVars(remaining.Take(), second.Take(), &merged) && Then([&] { vars = merged.Take(); });
}

// rt(subject, path, code, variable, line, name): a test of the subject
// with no path that only binds is the binding "=thetree;"; every other
// test "ok=" treeparx ";", listing the variables it fills.
bool PathTest(const Ref<trees>& table, int32_t indent, bool later, const Ref<trees>& node, Ref<trees>& vars) {
  const trees* rt = node.get();
  if (!ntNewLinoLn(indent, ChildOf(rt, kRtLine))) return false;
  if (later && !(Put("if (ok) ") && NoBlank(1))) return false;
  Ref<trees> variable = ChildOf(rt, kRtVariable);
  if (TreeIntOf(ChildOf(rt, kRtPath).get()) == 0 && IsNoTree(ChildOf(rt, kRtSubject).get()) &&
      !IsNoTree(variable.get())) {
    return ntshovar(kPlainName, 0, nullptr, std::move(variable)) && Put("=thetree;") && NoBlank(0);
  }
  ExprResult test;
  return Put("ok=") && Operand(false, kTypeBool, table, node.Share(), test) &&
         ntOutSemi() && ntTestOK(1) && Then([&] { vars = std::move(test.vars); });
}

// Any other node: a boolean expression assigned to ok.
bool Condition(const Ref<trees>& table, int32_t indent, bool later, Ref<trees> line, const Ref<trees>& node,
               Ref<trees>& vars) {
  ExprResult test;
  return ntNewLinoLn(indent, std::move(line)) && Put(later ? "if (ok) ok=" : "ok=") && ntTestOK(1) &&
         Operand(false, kTypeBool, table, node.Share(), test) && ntOutSemi() &&
         Then([&] { vars = std::move(test.vars); });
}

// Whether the two nodes name the same variable: the same code and name.
bool SameVariable(const trees* a, const trees* b) {
  return KindOf(a) == kKindTree && KindOf(b) == kKindTree && NodeCode(a) == NodeCode(b) &&
         TreeIntOf(a) == TreeIntOf(b);
}

// Whether a step of the chain compares v again: an eq whose left is v.
bool Compares(const trees* pattern, const trees* v) {
  if (IsCode(pattern, code::kEq)) return SameVariable(ChildOf(pattern, kLeft).get(), v);
  return IsCode(pattern, code::kFt) &&
         (Compares(ChildOf(pattern, kFtFirst).get(), v) || Compares(ChildOf(pattern, kFtSecond).get(), v));
}

// The statement's pattern under the outer kind, then the exit glue after
// a pattern test (outer kind + 20) with the variables to fetch.
bool PatternThenGlue(const FlattenCall& s, int32_t pattern_outer, int32_t pattern_indent, const Ref<trees>& line,
                     Ref<trees> pattern) {
  LocalTree rest;
  return ntflattree(s.table.Share(), pattern_outer, pattern_indent, false, line.Share(), &rest, std::move(pattern)) &&
         ntflatpost(s.table.Share(), rest.Take(), WrapAdd(s.outer, kBlockAfterPattern), s.indent, line.Share());
}

}  // namespace

// flattree(table, int outer, int indent, bool later, tree line ^tree vars) -> chain | cn[1] | rt test | () | condition
bool ntflattree(Ref<trees> table, int32_t outer, int32_t indent, bool later, Ref<trees> line, __tree__* vars,
                Ref<trees> thetree) {
  NtFrame nt("ntflattree", flattree_err, AsTree(thetree.get()), AsTable(table.get()), AsInt(outer), AsInt(indent),
             AsBool(later), AsTree(line.get()));
  const trees* t = thetree.get();
  Ref<trees> found;
  if (IsCode(t, code::kFt)) {
    nt.ok = Chain(table, outer, indent, later, t, found);
  } else if (IsCode(t, code::kCn) && TreeIntOf(t) == kTrue) {
    nt.ok = true;
  } else if (IsCode(t, code::kRt)) {
    nt.ok = PathTest(table, indent, later, thetree, found);
  } else if (!IsNoTree(t)) {
    nt.ok = Condition(table, indent, later, std::move(line), thetree, found);
  }
  return nt.Exit(OutTree(vars, std::move(found)));
}

// VarUsed(tree probe, table, int outer, int indent ^tree remaining) -> vt(-, v) compared | vt(-, v) | vt(a, b) | eq
//   | () | probe
bool ntVarUsed(Ref<trees> probe, Ref<trees> table, int32_t outer, int32_t indent, __tree__* remaining,
               Ref<trees> thetree) {
  NtFrame nt("ntVarUsed", VarUsed_err, AsTree(thetree.get()), AsTree(probe.get()), AsTable(table.get()),
             AsInt(outer), AsInt(indent));
  const trees* t = thetree.get();
  Ref<trees> left = ChildOf(t, kLeft);
  Ref<trees> kept;
  if (IsCode(t, code::kVt) && IsNoTree(left.get()) && !IsCode(probe.get(), code::kEq) &&
      Compares(probe.get(), ChildOf(t, kRight).get())) {
    // The next steps compare the variable again: it leaves its holder now,
    // so the comparison sees the node this chain bound.
    nt.ok = ntBlokErEx(table.Share(), kBlockCopyOut, indent, thetree.Share(), true);
  } else if (IsCode(t, code::kVt) && IsNoTree(left.get())) {
    // The single variable becomes the probe and the next step the subject.
    LocalTree r;
    nt.ok = ntVarUsed(ChildOf(t, kRight), table.Share(), outer, indent, &r, std::move(probe));
    if (nt.ok && r.get()) kept = thetree.Share();
  } else if (IsCode(t, code::kVt)) {
    LocalTree r1, r2, merged;
    nt.ok = ntVarUsed(probe.Share(), table.Share(), outer, indent, &r1, ChildOf(t, kRight)) &&
            ntVarUsed(probe.Share(), table.Share(), outer, indent, &r2, std::move(left)) &&
            ntMergeVars(r1.Take(), r2.Take(), &merged) && Then([&] { kept = merged.Take(); });
  } else if (IsCode(t, code::kEq)) {
    nt.ok = ntBlokErEx(table.Share(), outer, indent, ChildOf(t, kRight), true);
  } else if (!IsNoTree(t)) {
    kept = std::move(probe);
  }
  return nt.Exit(OutTree(remaining, std::move(kept)));
}

bool flattree_err(int32_t k) { return NoMessages(k); }
bool VarUsed_err(int32_t k) { return NoMessages(k); }

// 15: mt(ft(first, second, third), line) -> BlokBgn(7) flattree(7) flatpost(outer + 20)
bool MatchOverPattern(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  Ref<trees> ft = ChildOf(t, kMtPattern);
  if (!IsCode(t, code::kMt) || !IsCode(ft.get(), code::kFt)) return false;
  Ref<trees> line = ChildOf(t, kMtLine);
  if (IsNoTree(line.get())) line = ChildOf(ft.get(), kFtLine);
  LocalInt inner;
  return ntBlokBgn(s.outer, kBlockDo, s.indent, &inner) &&
         PatternThenGlue(s, kBlockDo, inner.value, line, std::move(ft));
}

// 16: mt(pattern or condition, line) -> flattree flatpost(outer + 20)
bool MatchStatement(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kMt) && PatternThenGlue(s, s.outer, s.indent, ChildOf(t, kMtLine), ChildOf(t, kMtPattern));
}

// 17: ft(first, second, third) -> flattree flatpost(outer + 20)
bool PatternStatement(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  return IsCode(t, code::kFt) && PatternThenGlue(s, s.outer, s.indent, ChildOf(t, kFtLine), s.stmt.Share());
}

// 25: any other statement -> flattree flatpost(outer + 20)
bool OtherStatement(const FlattenCall& s) { return PatternThenGlue(s, s.outer, s.indent, nullptr, s.stmt.Share()); }

}  // namespace mox::codegen
