#include "compiler/codegen/rules/typed_exprs.h"

#include <utility>

#include "compiler/codegen/names/type_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/codegen/rules/expr_steps.h"
#include "compiler/codegen/rules/operator_exprs.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/layout_writers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox::codegen {
namespace {

constexpr int32_t kPathCallColumns = 34;  // the fixed parts of a treeparx call
constexpr int32_t kNullColumns = 4;
constexpr int32_t kBuildColumns = 19;
constexpr int32_t kCompareColumns = 14;
constexpr int32_t kChildRoom = -9;   // a child's fold point lowers the limit by 9
constexpr int32_t kMaxChildren = 8;  // build takes eight children

// The empty tree of an expression: a bt with neither child 1 nor child 2.
bool IsEmptyBuild(const trees* t) { return IsCode(t, code::kBt) && !ChildOf(t, 1) && !ChildOf(t, 2); }

// The receivers a VarTree lists.
bool IsListedReceiver(const trees* t) { return IsCode(t, code::kVr) || IsCode(t, code::kAt) || IsCode(t, code::kTv); }

// A path of the tree-path test: 0..15 in decimal, then three, five or eight
// hex digits.
bool WritePath(int32_t path) {
  if (path >= 0 && path < 16) {
    WriteI(path);
    return true;
  }
  int32_t digits = (path < 0 || path > 0xFFFFF) ? 8 : path > 0xFFF ? 5 : 3;
  return Put("0x") && fnhexnum(path, digits);
}

// The name comment of an nn node, between its two texts; nothing for any
// other node.
bool KindComment(const trees* name, std::string_view before, std::string_view after) {
  if (!IsCode(name, code::kNn)) return true;
  return Put(before) && fnspelltree(DecorationOf(name)) && Put(after);
}

// treeparx(subject, path, [comment] code, receiver); the receiver's VarTree.
bool PathTest(const trees* rt, ExprResult& x) {
  Ref<trees> subject = ChildOf(rt, 1);
  Ref<trees> receiver = ChildOf(rt, 4);
  if (IsListedReceiver(receiver.get())) x.vars = BuildNode(code::kVt, nullptr, Ref<trees>(), receiver.Share());
  return ntLineAddLen(kPathCallColumns, nullptr) && Open("treeparx(") &&
         (subject ? ntshovar(kPlainName, 0, nullptr, std::move(subject)) : Put("thetree")) && Put(",") &&
         WritePath(TreeIntOf(ChildOf(rt, 2).get())) && Put(",") && KindComment(ChildOf(rt, 6).get(), " /* ", " */ ") &&
         Then([&] { WriteI(TreeIntOf(ChildOf(rt, 3).get())); }) && Put(",") &&
         (receiver ? ntshovar(kHolderName, 0, nullptr, std::move(receiver)) : Put("t0_")) && Close();
}

// The fold point of a construction's child or of its count: a comma first.
bool ChildFold() { return FoldPoint(kNullColumns, true, 0); }

// A "null" child after each of the `written` ones, up to eight.
bool Fillers(int32_t written) {
  for (int32_t n = written; n < kMaxChildren; ++n) {
    if (!ChildFold() || !Put("null")) return false;
  }
  return true;
}

// The type tree a conversion converts from: the ty child 2, or a vr child
// 1's own type when child 2 is empty; null for any other nn.
Ref<trees> ConversionSource(const trees* nn) {
  if (!IsCode(nn, code::kNn) || !IsCode(ChildOf(nn, 3).get(), code::kTy)) return nullptr;
  Ref<trees> given = ChildOf(nn, 2);
  if (!given) {
    Ref<trees> var = ChildOf(nn, 1);
    return IsCode(var.get(), code::kVr) ? ChildOf(var.get(), 1) : nullptr;
  }
  return IsCode(given.get(), code::kTy) ? std::move(given) : nullptr;
}

}  // namespace

// flattex(bool fold, int expected, table ^int type ^tree vars) -> treeparx | "null" | build | conversion | comparetree
//   | !comparetree | == | != | < | > | flattix
bool ntflattex(bool fold, int32_t expected, Ref<trees> table, __int__* type, __tree__* vars, Ref<trees> thetree) {
  NtFrame nt("ntflattex", flattex_err, AsTree(thetree.get()), AsBool(fold), AsInt(expected), AsTable(table.get()));
  const trees* t = thetree.get();
  ExprResult x;
  auto result = [&](int32_t result_type) { return Then([&] { x.type = result_type; }); };
  // "(" left op right ")" of a relation: checks k and then `left_k`, the
  // left type tested by left_ok, the right type by right_ok.
  auto relation = [&](int32_t node, int32_t k, int32_t left_k, std::string_view op, auto left_ok, auto right_ok) {
    return IsCode(t, node) &&
           OperandPair(
               fold, 0, table, t,
               [&] { return Open("(") && nt.Err(k) && Admits(expected, kTypeBool) && nt.Err(left_k); },
               [&](int32_t left) { return left_ok(left) && Open(op); }, right_ok, x) &&
           result(kTypeBool);
  };
  auto equal_types = [](int32_t left, int32_t right) { return left == right; };
  auto any_left = [](int32_t) { return true; };
  auto int_left = [](int32_t left) { return left == kTypeInt; };
  auto int_right = [](int32_t, int32_t right) { return right == kTypeInt; };
  // comparetree(left, right) or !comparetree(...) of two tree-typed operands.
  auto tree_compare = [&](int32_t node, std::string_view open, int32_t k) {
    return IsCode(t, node) && ntistree(table.Share(), LeftOf(t), RightOf(t)) &&
           OperandPair(
               fold, 0, table, t,
               [&] {
                 return ntLineAddLen(kCompareColumns, nullptr) && Open(open) && nt.Err(k) &&
                        Admits(expected, kTypeBool);
               },
               [](int32_t) { return Put(","); }, equal_types, x) &&
           result(kTypeBool);
  };
  nt.ok = nt.Alt(
      [&] {
        return IsCode(t, code::kRt) && PathTest(t, x) && result(kTypeBool) && nt.Err(1) && Admits(expected, kTypeBool);
      },
      [&] {
        return IsEmptyBuild(t) && (fold ? FoldPoint(kNullColumns, false, 0) : ntLineAddLen(kNullColumns, nullptr)) &&
               Put("null") && result(kTypeTree) && nt.Err(2) && Admits(expected, kTypeTree);
      },
      [&] {
        LocalInt count;
        int32_t written = 0;
        ExprResult decoration;
        return IsCode(t, code::kBt) && FoldPoint(kBuildColumns, false, 0) && Put("build(") &&
               KindComment(ChildOf(t, 3).get(), "/* ", " */ ") && Then([&] { WriteI(TreeIntOf(t)); }) && Put(",") &&
               result(kTypeTree) && nt.Err(3) && Admits(expected, kTypeTree) &&
               Operand(true, kTypeTree, table, RightOf(t), decoration) &&
               Then([&] { x.vars = std::move(decoration.vars); }) && ntbuildtree(table.Share(), &count, LeftOf(t)) &&
               Then([&] { written = count.value; }) && Fillers(written) && ChildFold() &&
               Then([&] { WriteI(written); }) && Close();
      },
      [&] {
        Ref<trees> source = ConversionSource(t);
        int32_t target = TreeIntOf(ChildOf(t, 3).get());
        LocalInt source_type;
        LocalInt length;
        ExprResult inner;
        return source && ntcastype(target, &source_type, &length, std::move(source)) &&
               ntLineAddLen(length.value, nullptr) && (length.value <= 0 || Open("(")) && result(target) && nt.Err(4) &&
               Admits(expected, target) && Operand(fold, source_type.value, table, LeftOf(t), inner) &&
               (length.value <= 0 || Close()) && Then([&] { x.vars = std::move(inner.vars); });
      },
      [&] { return tree_compare(code::kEq, "comparetree(", 5); },
      [&] { return tree_compare(code::kNe, "!comparetree(", 6); },
      [&] { return relation(code::kEq, 7, 7, ")==(", any_left, equal_types); },
      [&] { return relation(code::kNe, 8, 8, ")!=(", any_left, equal_types); },
      [&] { return relation(code::kLs, 9, 10, ")<(", int_left, int_right); },
      [&] { return relation(code::kGr, 11, 12, ")>(", int_left, int_right); },
      [&] {
        LocalInt operator_type;
        LocalTree operator_vars;
        return ntflattix(fold, expected, table.Share(), &operator_type, &operator_vars, thetree.Share()) && Then([&] {
                 x.type = operator_type.value;
                 x.vars = operator_vars.Take();
               });
      });
  return nt.Exit(OutInt(type, x.type), OutTree(vars, std::move(x.vars)));
}

bool flattex_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "boolean type expected"},  {2, "tree type expected"},
      {3, "tree type expected"},     {4, "type mismatch"},
      {5, "boolean type expected"},  {6, "boolean type expected"},
      {7, "boolean type expected"},  {8, "boolean type expected"},
      {9, "boolean type expected"},  {10, "invalid magnitude compare not int"},
      {11, "boolean type expected"}, {12, "invalid magnitude compare not int"},
  };
  return ErrorCompanion(k, kMessages);
}

// buildtree(table ^int count) -> empty bt | ca(earlier, child): buildtree(earlier) "," child
bool ntbuildtree(Ref<trees> table, __int__* count, Ref<trees> thetree) {
  NtFrame nt("ntbuildtree", buildtree_err, AsTree(thetree.get()), AsTable(table.get()));
  const trees* t = thetree.get();
  int32_t written = 0;
  nt.ok = nt.Alt([&] { return IsEmptyBuild(t); },
                 [&] {
                   LocalInt earlier;
                   ExprResult child;
                   // A ninth child would be left out of the text: the front end refuses
                   // one, so meeting it here is an internal failure, never a silent loss.
                   return IsCode(t, code::kCa) && ntbuildtree(table.Share(), &earlier, LeftOf(t)) &&
                          (earlier.value < kMaxChildren || OopsStep(kOopsBuildTree, RightOf(t))) &&
                          FoldPoint(kChildRoom, true, 0) && Then([&] { written = earlier.value + 1; }) &&
                          Operand(true, kTypeTree, table, RightOf(t), child) &&
                          RefuseVars(kOopsBuildTree, RightOf(t), child.vars);
                 });
  return nt.Exit(OutInt(count, written));
}

// MergeVars(tree a, tree b ^tree merged) -> a when b is empty | b when a is empty | vt(a, b)
bool ntMergeVars(Ref<trees> a, Ref<trees> b, __tree__* merged) {
  NtFrame nt("ntMergeVars", MergeVars_err, AsTree(a.get()), AsTree(b.get()));
  Ref<trees> both;
  if (!b) {
    both = std::move(a);
  } else if (!a) {
    both = std::move(b);
  } else {
    both = BuildNode(code::kVt, nullptr, std::move(a), std::move(b));
  }
  return nt.Exit(OutTree(merged, std::move(both)));
}

bool buildtree_err(int32_t k) { return NoMessages(k); }
bool MergeVars_err(int32_t k) { return NoMessages(k); }

}  // namespace mox::codegen
