/*
 * Carries operand results between the expression writers: each step hands its type or variable
 * tree on only after the underlying writer has succeeded.
 */
#include "compiler/codegen/rules/expr_steps.h"

#include <utility>

#include "compiler/codegen/rules/typed_exprs.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"

namespace mox::codegen {
namespace {

constexpr int32_t kFoldDelta = 3;

}  // namespace

bool FoldPoint(int32_t length, bool comma, int32_t counted) {
  return ntLineFold(length, comma, -1, kFoldDelta, counted);
}

// Type and vars land in locals first, so a failed ntflattex leaves `into` as it was.
bool Operand(bool fold, int32_t expected, const Ref<trees>& table, Ref<trees> operand, ExprResult& into) {
  LocalInt type;
  LocalTree vars;
  return ntflattex(fold, expected, table.Share(), &type, &vars, std::move(operand)) && Then([&] {
           into.type = type.value;
           into.vars = vars.Take();
         });
}

// Moves the trees out of both operands, so their vars must not be read afterwards; their types
// stay usable, and into.type is left untouched.
bool MergeOperands(ExprResult& left, ExprResult& right, ExprResult& into) {
  LocalTree merged;
  return ntMergeVars(std::move(left.vars), std::move(right.vars), &merged) && Then([&] { into.vars = merged.Take(); });
}

// ntOopsFail takes a single tree, so expression and variables are paired under one no node.
bool RefuseVars(int32_t code, Ref<trees> expression, const Ref<trees>& vars) {
  if (vars) ntOopsFail(code, BuildNode(code::kNo, nullptr, std::move(expression), vars.Share()));
  return true;
}

bool OopsStep(int32_t code, Ref<trees> subject) { ntOopsFail(code, std::move(subject)); }

Ref<trees> LeftOf(const trees* node) { return ChildOf(node, 1); }
Ref<trees> RightOf(const trees* node) { return ChildOf(node, 2); }

}  // namespace mox::codegen
