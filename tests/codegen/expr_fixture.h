// The fixture of the expression and assignment tests: expressions read
// from the tree notation with their predefined types shared with the
// symbol table (ty[1] to ty[6] are the table's own trees, as the front end
// builds them), written by ntflattex one row at a time; and runs that end
// the compile, with their output and abort message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/codegen/rules/typed_exprs.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {

// A symbol table with ty[1] .. ty[6] under the keys 1 to 6.
inline Ref<trees> TypeTable() {
  LocalTree table;
  for (int32_t k = kTypeInt; k <= kTypeStr; ++k) {
    fnlxinto(k, table.Share(), BuildNode(code::kTy, fnmakeinttree(k)), 0, &table);
  }
  return table.Take();
}

namespace detail {
inline void ShareTypes(trees* t, const Ref<trees>& table) {
  if (KindOf(t) != kKindTree) return;
  for (int32_t slot = 1; slot <= 8; ++slot) {
    Ref<trees> child = ChildOf(t, slot);
    if (!child) continue;
    int32_t k = TreeIntOf(child.get());
    LocalTree shared;
    if (IsCode(child.get(), code::kTy) && k >= kTypeInt && k <= kTypeStr && fnfrmlexval(k, table.Share(), &shared)) {
      PutSubTree(t, slot, shared.Take());
    } else {
      ShareTypes(child.get(), table);
    }
  }
}
}  // namespace detail

// The tree of the text, its ty[1] .. ty[6] nodes replaced by the table's.
inline Ref<trees> WithTypes(std::string_view text, const Ref<trees>& table) {
  Ref<trees> t = ReadTree(text);
  detail::ShareTypes(t.get(), table);
  return t;
}

// Locals of the tests: i, j, k ints, u, w bools, p, q trees; a test of the
// subject's root that fills the local h.
inline constexpr const char* kI = "vr[\"i\"](ty[1])";
inline constexpr const char* kJ = "vr[\"j\"](ty[1])";
inline constexpr const char* kK = "vr[\"k\"](ty[1])";
inline constexpr const char* kU = "vr[\"u\"](ty[2])";
inline constexpr const char* kW = "vr[\"w\"](ty[2])";
inline constexpr const char* kP = "vr[\"p\"](ty[3])";
inline constexpr const char* kQ = "vr[\"q\"](ty[3])";
inline constexpr const char* kFillsH = "rt(-, 9, 7, vr[\"h\"](ty[3]), -, -)";

// The node code(a) or code(a, b) in the notation.
inline std::string Node(const std::string& code, const std::string& a, const std::string& b = "") {
  return code + "(" + a + (b.empty() ? "" : ", " + b) + ")";
}

// An expression that ends the compile: the text written before the error
// line, and the message.
struct ErrorRow {
  bool fold;
  int32_t expected;
  std::string expr;
  const char* written;
  const char* message;
};

// ntflattex(fold, expected, table) on the expression: w.out the type,
// w.tree the VarTree.
inline RowCall Flattex(bool fold, int32_t expected, std::string expr) {
  return [=](Written& w) {
    Ref<trees> table = TypeTable();
    LocalInt type;
    LocalTree vars;
    bool ok = codegen::ntflattex(fold, expected, table.Share(), &type, &vars, WithTypes(expr, table));
    w.out = type.value;
    w.tree = TreeText(vars.get());
    return ok;
  };
}

// What a run that ended the compile wrote and reported.
struct Ended {
  std::string output;
  std::string message;
};

class ExprTest : public NamesTest {
 protected:
  // Runs the call from the layout `before`; it must end the compile.
  Ended EndOf(const std::function<void(const Ref<trees>& table)>& call, const LayoutCells& before = kMidLine) {
    alerts_shown.clear();  // the runner reports the first alert of the test
    KitRun run = Run([&] {
      SetLayout(before);
      call(TypeTable());
      return true;
    });
    EXPECT_FALSE(run.returned);
    return {run.output, run.abort_message};
  }
  // ntflattex(fold, expected) on the expression, expected to end the compile.
  Ended FlattexEnd(bool fold, int32_t expected, const std::string& expr, const LayoutCells& before = kMidLine) {
    return EndOf(
        [&](const Ref<trees>& table) {
          LocalInt type;
          LocalTree vars;
          codegen::ntflattex(fold, expected, table.Share(), &type, &vars, WithTypes(expr, table));
        },
        before);
  }
  // Each row ends the compile with its message after a line end, the text
  // written before it kept.
  void ExpectErrors(const std::vector<ErrorRow>& rows, const LayoutCells& before) {
    for (const ErrorRow& row : rows) {
      Ended end = FlattexEnd(row.fold, row.expected, row.expr, before);
      EXPECT_EQ(end.message, row.message) << row.expr;
      EXPECT_EQ(end.output, std::string(row.written) + "\n" + row.message) << row.expr;
    }
  }
};

}  // namespace mox::testing
