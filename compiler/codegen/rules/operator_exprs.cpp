#include "compiler/codegen/rules/operator_exprs.h"

#include <utility>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"

namespace mox::codegen {
namespace {

constexpr int32_t kOperatorRoom = 5;  // the room the fold point of "|| (" and "&& (" asks for
constexpr int32_t kLastPredefined = kTypeStr;

// Where an int is wanted: 0 (any) or 1.
bool IntAdmitted(int32_t expected) { return expected < kTypeBool; }

// The type code of a ty node into `code`; false for anything else.
bool TypeCode(const Ref<trees>& ty, int32_t& code) {
  if (!IsCode(ty.get(), code::kTy)) return false;
  code = TreeIntOf(ty.get());
  return true;
}

// The fold point before a variable: as wide as its name, which its own
// writer counts.
bool FoldBeforeVariable(const Ref<trees>& var) {
  LocalInt length;
  return ntVarNameLen(&length, var.Share()) && FoldPoint(length.value, false, length.value);
}

// What stands before "|| (" and "&& (": a fold point, or one blank.
bool OperatorGap(bool fold) { return fold ? FoldPoint(kOperatorRoom, false, 0) : Put(" "); }

}  // namespace

// flattix(bool fold, int expected, table ^int type ^tree vars) -> variable | or | an | no | ad | su | mp | dv | md
//   | ng | co | cn false | cn true | cn set | cn table | cn int | cn other | OopsFail 10
bool ntflattix(bool fold, int32_t expected, Ref<trees> table, __int__* type, __tree__* vars, Ref<trees> thetree) {
  NtFrame nt("ntflattix", flattix_err, AsTree(thetree.get()), AsBool(fold), AsInt(expected), AsTable(table.get()));
  const trees* t = thetree.get();
  ExprResult x;
  auto result = [&](int32_t result_type) { return Then([&] { x.type = result_type; }); };
  auto no_test = [](auto...) { return true; };
  // "(" left ")" gap op right ")" of two bool operands.
  auto boolean = [&](int32_t node, int32_t k, std::string_view op) {
    return IsCode(t, node) &&
           OperandPair(
               fold, kTypeBool, table, t,
               [&] { return Open("(") && nt.Err(k) && Admits(expected, kTypeBool); },
               [&](int32_t) { return Close() && OperatorGap(fold) && Open(op); }, no_test, x) &&
           result(kTypeBool);
  };
  // "(" left op right ")" of two int operands.
  auto integer = [&](int32_t node, int32_t k, std::string_view op) {
    return IsCode(t, node) &&
           OperandPair(
               fold, kTypeInt, table, t,
               [&] { return Open("(") && nt.Err(k) && IntAdmitted(expected); },
               [&](int32_t) { return Open(op); }, no_test, x) &&
           result(kTypeInt);
  };
  // open operand ")" of one operand of the type.
  auto unary = [&](int32_t node, std::string_view open, int32_t k, bool admitted, int32_t operand_type) {
    return IsCode(t, node) && Open(open) && nt.Err(k) && admitted &&
           Operand(fold, operand_type, table, LeftOf(t), x) && Close() && result(operand_type);
  };
  // A literal constant of the shape `matches` tests: check k, then its text
  // (its value when the text is empty).
  int32_t constant = 0;
  bool is_constant = IsCode(t, code::kCn) && TypeCode(ChildOf(t, 1), constant);
  int32_t value = TreeIntOf(t);
  auto literal = [&](bool matches, int32_t k, bool admitted, int32_t result_type, std::string_view text) {
    return is_constant && matches && nt.Err(k) && admitted && result(result_type) &&
           (text.empty() ? Then([&] { WriteI(value); }) : Put(text));
  };
  nt.ok = nt.Alt(
      [&] {
        int32_t var_type = 0;
        return TypeCode(VariableType(t), var_type) && (!fold || FoldBeforeVariable(thetree)) && nt.Err(1) &&
               Admits(expected, var_type) && result(var_type) && ntshovar(kPlainName, 0, nullptr, thetree.Share());
      },
      [&] { return boolean(code::kOr, 2, "|| ("); },
      [&] { return boolean(code::kAn, 3, "&& ("); },
      [&] { return unary(code::kNo, "!(", 4, Admits(expected, kTypeBool), kTypeBool); },
      [&] { return integer(code::kAd, 5, ")+("); },
      [&] { return integer(code::kSu, 6, ")-("); },
      [&] { return integer(code::kMp, 7, ")*("); },
      [&] { return integer(code::kDv, 8, ")/("); },
      [&] { return integer(code::kMd, 9, ")%("); },
      [&] { return unary(code::kNg, "-(", 10, IntAdmitted(expected), kTypeInt); },
      [&] {
        int32_t declared = 0;
        return IsCode(t, code::kCo) && TypeCode(ChildOf(t, 1), declared) && nt.Err(11) && Admits(expected, declared) &&
               result(declared) && Then([&] { WriteI(value); });
      },
      [&] { return literal(constant == kTypeBool && value == 0, 12, Admits(expected, kTypeBool), kTypeBool, "false"); },
      [&] { return literal(constant == kTypeBool && value == 1, 13, Admits(expected, kTypeBool), kTypeBool, "true"); },
      [&] { return literal(constant == kTypeSet, 14, Admits(expected, kTypeSet), kTypeSet, "0"); },
      [&] { return literal(constant == kTypeTable, 15, Admits(expected, kTypeTable), kTypeTable, "null"); },
      [&] { return literal(constant == kTypeInt, 16, IntAdmitted(expected), kTypeInt, ""); },
      [&] { return literal(true, 17, Admits(expected, constant) && constant > kLastPredefined, constant, ""); },
      [&] { return OopsStep(kOopsFlattix, thetree.Share()); });
  return nt.Exit(OutInt(type, x.type), OutTree(vars, std::move(x.vars)));
}

bool flattix_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "identifier type mismatch"},   {2, "boolean type expected"},   {3, "boolean type expected"},
      {4, "boolean type expected"},      {5, "integer type expected"},   {6, "integer type expected"},
      {7, "integer type expected"},      {8, "integer type expected"},   {9, "integer type expected"},
      {10, "integer type expected"},     {11, "identifier type mismatch"}, {12, "boolean type expected"},
      {13, "boolean type expected"},     {14, "set type expected"},      {15, "symbol table type expected"},
      {16, "integer type expected"},     {17, "invalid constant type"},
  };
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox::codegen
