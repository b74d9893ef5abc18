// The fixture of the tests of ntflatten's cases: one statement, written in
// the tree notation, flattened under a table whose error-call context names
// the companion of a rule X, from a layout the test gives; what it wrote.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/codegen/rules/flatten.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// Column 10, indent 0, markers on (last line marked 0): every line the
// statement begins starts with a line end.
inline constexpr LayoutCells kBodyLine = {0, 0, 10, 0, 0, 0};

class FlattenTest : public CodegenTest {
 protected:
  struct Flattened {
    bool ok = false;
    std::string text;
  };

  // ntflatten(table, outer, indent) on the statement; the table binds key -5
  // to er["X"] (the body of X) unless `context` says otherwise.
  Flattened Flatten(const std::string& stmt, int32_t outer, int32_t indent = 0,
                    const std::string& context = "er[\"X\"]", const LayoutCells& cells = kBodyLine) {
    Flattened f;
    KitRun run = Run([&] {
      Ref<trees> table = ReadTree("@-5:1[" + context + "]");
      SetLayout(cells);
      f.ok = codegen::ntflatten(std::move(table), outer, indent, ReadTree(stmt));
      return true;
    });
    EXPECT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.nt_depth, 0);
    EXPECT_EQ(run.mox_stack_top, 0);
    f.text = run.output;
    return f;
  }
};

}  // namespace mox::testing
