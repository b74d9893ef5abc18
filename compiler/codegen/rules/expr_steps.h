// The steps the expression writers share: what an expression hands back
// (its type and the VarTree of its tree-path tests), an operand written by
// ntflattex, texts that open a parenthesis, and the shape of a two-operand
// expression. Each step answers bool, so it chains with && inside an
// alternative of the writer's frame. Compile thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/rule_text.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::codegen {

// The type of an expression written and the variables its tree-path tests
// fill (null: none).
struct ExprResult {
  int32_t type = 0;
  Ref<trees> vars;
};

// How an expression names a variable: its plain name, or its holder for a
// receiver that a tree-path test fills.
inline constexpr ShovarFlags kPlainName{.refkind = 0, .tokattrs = true, .nonlocal = true};
inline constexpr ShovarFlags kHolderName{.refkind = -1, .tokattrs = true, .nonlocal = true};

// A fold point of an expression (ntLineFold at the current indent): a line
// that folds there goes on three deeper.
bool FoldPoint(int32_t length, bool comma, int32_t counted);

// Writes ")"; true.
inline bool Close() { return Put(")"); }
// Writes the text and sets layout cell 5, so no blank follows the opening.
inline bool Open(std::string_view text) { return Put(text) && NoBlank(1); }
// Whether an expression of `type` may stand where `expected` is wanted:
// 0 admits every type.
inline bool Admits(int32_t expected, int32_t type) { return expected == 0 || expected == type; }

// The operand written by ntflattex(fold, expected, table) into `into`.
bool Operand(bool fold, int32_t expected, const Ref<trees>& table, Ref<trees> operand, ExprResult& into);

// The steps of a two-operand expression over node's children 1 and 2:
// `open`() writes the opening and checks the expected type, the left
// operand is written with type `wanted`, `between`(L) writes what stands
// between the operands (and tests the left type L), the right operand with
// type `wanted`, `after`(L, R) tests the right type R; then ")". into.vars
// gets the merged VarTree of both operands; the caller sets the type.
template <class OpenStep, class Between, class After>
bool OperandPair(bool fold, int32_t wanted, const Ref<trees>& table, const trees* node, OpenStep&& open,
                 Between&& between, After&& after, ExprResult& into);

// True when vars is empty; otherwise the expression filled variables where
// none may be: the compile ends with the code and no(expression, vars).
bool RefuseVars(int32_t code, Ref<trees> expression, const Ref<trees>& vars);

// ntOopsFail(code, subject) as a step of an alternative: it never returns.
[[noreturn]] bool OopsStep(int32_t code, Ref<trees> subject);

// ntMergeVars of the two operands' trees into into.vars.
bool MergeOperands(ExprResult& left, ExprResult& right, ExprResult& into);
// The children of a node, borrowed node.
Ref<trees> LeftOf(const trees* node);
Ref<trees> RightOf(const trees* node);

template <class OpenStep, class Between, class After>
bool OperandPair(bool fold, int32_t wanted, const Ref<trees>& table, const trees* node, OpenStep&& open,
                 Between&& between, After&& after, ExprResult& into) {
  ExprResult left, right;
  return open() && Operand(fold, wanted, table, LeftOf(node), left) && between(left.type) &&
         Operand(fold, wanted, table, RightOf(node), right) && after(left.type, right.type) && Close() &&
         MergeOperands(left, right, into);
}

}  // namespace mox::codegen
