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
#include "grammar_lib/tree_access.h"
#include "runtime/static_data.h"

namespace mox::codegen {
namespace {

constinit StaticString kAssign("=");
constinit StaticString kReplace("replacetree(thetree,");
constinit StaticString kReplaceEnd(");");

constexpr int32_t kReplaceColumns = 20;

// as(expression, type, target, line): the children.
constexpr int32_t kAssignExpression = 1;
constexpr int32_t kAssignType = 2;
constexpr int32_t kAssignTarget = 3;
constexpr int32_t kAssignLine = 4;
// xf(expression, line).
constexpr int32_t kReplaceExpression = 1;
constexpr int32_t kReplaceLine = 2;

// [line] target "=" expression ";" with the expression of type `type`; a
// VarTree ends the compile with the code.
bool Assign(const Ref<trees>& table, int32_t indent, const trees* as, const Ref<trees>& type, int32_t oops) {
  if (!IsCode(type.get(), code::kTy)) return false;
  ExprResult value;
  return ntNewLinoLn(indent, ChildOf(as, kAssignLine)) && ntshovar(kPlainName, 0, nullptr, ChildOf(as, kAssignTarget)) &&
         Put(kAssign.ref()) && Operand(false, TreeIntOf(type.get()), table, ChildOf(as, kAssignExpression), value) &&
         ntOutSemi() && RefuseVars(oops, ChildOf(as, kAssignExpression), value.vars);
}

}  // namespace

bool FlatUntypedAssignment(const Ref<trees>& table, int32_t indent, const trees* statement) {
  LocalTree type;
  return IsCode(statement, code::kAs) && !ChildOf(statement, kAssignType) &&
         ntgetvartype(&type, ChildOf(statement, kAssignTarget)) &&
         Assign(table, indent, statement, type.Share(), kOopsUntypedAssign);
}

bool FlatTypedAssignment(const Ref<trees>& table, int32_t indent, const trees* statement) {
  Ref<trees> type = ChildOf(statement, kAssignType);
  return IsCode(statement, code::kAs) && Assign(table, indent, statement, type, kOopsTypedAssign);
}

bool FlatReplaceTree(const Ref<trees>& table, int32_t indent, const trees* statement) {
  ExprResult value;
  return IsCode(statement, code::kXf) && ntNewLinoLn(indent, ChildOf(statement, kReplaceLine)) &&
         ntLineAddLen(kReplaceColumns, nullptr) && Put(kReplace.ref()) &&
         Operand(true, kTypeTree, table, ChildOf(statement, kReplaceExpression), value) && Put(kReplaceEnd.ref()) &&
         RefuseVars(kOopsReplaceTree, ChildOf(statement, kReplaceExpression), value.vars);
}

}  // namespace mox::codegen
