/*
 * Writes the target text of assignment and subject-replacement statements. The two assignment
 * cases differ only in where the type comes from and share Assign, while the replacement builds
 * its own call text. Each case is one && chain whose order is the order of the output, so a step
 * that answers false stops everything after it.
 */
#include "compiler/codegen/rules/assignments.h"

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/codegen/text/line_markers.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

// The length of "replacetree(thetree,": 11 for the word, 1 for the parenthesis, 7 for thetree, 1
// for the comma.
constexpr int32_t kReplaceColumns = 20;

// as(expression, type, target, line): the children.
constexpr int32_t kAssignExpression = 1;
// Empty in an untyped assignment; this child alone decides which of the two assignment cases
// applies.
constexpr int32_t kAssignType = 2;
constexpr int32_t kAssignTarget = 3;
constexpr int32_t kAssignLine = 4;
// xf(expression, line).
constexpr int32_t kReplaceExpression = 1;
constexpr int32_t kReplaceLine = 2;

// [line] target "=" expression ";" with the expression of type `type`; a
// VarTree ends the compile with the code.
bool Assign(const FlattenCall& s, const Ref<trees>& type, int32_t oops) {
  // Must precede the chain: once the line marker is out, answering false could no longer mean that
  // nothing was written.
  if (!IsCode(type.get(), code::kTy)) return false;
  const trees* as = s.stmt.get();
  ExprResult value;
  // RefuseVars stays last because Operand fills value.vars. The set ntshovar hands back is
  // dropped, so no assignment suppresses the target's name in a later one.
  return ntNewLinoLn(s.indent, ChildOf(as, kAssignLine)) &&
         ntshovar(kPlainName, 0, nullptr, ChildOf(as, kAssignTarget)) && Put("=") &&
         Operand(false, TreeIntOf(type.get()), s.table, ChildOf(as, kAssignExpression), value) && ntOutSemi() &&
         RefuseVars(oops, ChildOf(as, kAssignExpression), value.vars);
}

}  // namespace

// 18: as(expression, none, target, line) -> getvartype(target) target "=" expression ";"
bool FlatUntypedAssignment(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  LocalTree type;
  // The type lookup writes no part of the statement itself, and Assign still rejects a result that
  // is not ty.
  return IsCode(t, code::kAs) && !ChildOf(t, kAssignType) && ntgetvartype(&type, ChildOf(t, kAssignTarget)) &&
         Assign(s, type.Share(), kOopsUntypedAssign);
}

// 19: as(expression, ty[t], target, line) -> target "=" expression ";"
bool FlatTypedAssignment(const FlattenCall& s) {
  // The kind is tested first, since Assign reads the children by position without checking the
  // node.
  return IsCode(s.stmt.get(), code::kAs) && Assign(s, ChildOf(s.stmt.get(), kAssignType), kOopsTypedAssign);
}

// 20: xf(expression, line) -> "replacetree(thetree," expression ");"
bool FlatReplaceTree(const FlattenCall& s) {
  const trees* t = s.stmt.get();
  ExprResult value;
  return IsCode(t, code::kXf) && ntNewLinoLn(s.indent, ChildOf(t, kReplaceLine)) &&
         ntLineAddLen(kReplaceColumns, nullptr) && Put("replacetree(thetree,") &&
         Operand(true, kTypeTree, s.table, ChildOf(t, kReplaceExpression), value) && Put(");") &&
         RefuseVars(kOopsReplaceTree, ChildOf(t, kReplaceExpression), value.vars);
}

}  // namespace mox::codegen
