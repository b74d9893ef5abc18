// The fixture of the tests of type and variable names: many calls in one
// compile, each from the same layout cells, and what each answered, wrote
// and left in the cells; or one call that ends the compile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "grammar_lib/channels/output_writers.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// What one call answered, wrote and left; `out` and `tree` take a value the
// call hands back.
struct Written {
  bool ok = false;
  std::string text;
  LayoutCells cells{};
  int32_t out = -1;
  std::string tree;
};

// A call of a table row, run inside the compile.
using RowCall = std::function<bool(Written&)>;

// A call of a nonterminal that hands back an int (w.out) on the tree the
// text describes: nttypenum, ntVarNameLen.
template <class Nt>
RowCall IntOn(Nt nt, std::string node) {
  return [nt, node](Written& w) {
    __int__ box{kStackRecord};
    bool ok = nt(&box, ReadTree(node));
    w.out = box.value;
    return ok;
  };
}

// Column 10, indent 2, markers on, a blank needed.
inline constexpr LayoutCells kMidLine = {0, 0, 10, 0, 2, 0};

class NamesTest : public CodegenTest {
 protected:
  // Runs the calls in one compile, each from the layout `before`.
  std::vector<Written> WriteEach(const std::vector<RowCall>& calls, const LayoutCells& before = kMidLine) {
    std::vector<Written> rows(calls.size());
    KitRun run = Run([&] {
      for (size_t i = 0; i < calls.size(); ++i) {
        SetLayout(before);
        rows[i].ok = calls[i](rows[i]);
        rows[i].cells = Layout();
        fnascii(kRowEnd);
      }
      return true;
    });
    EXPECT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(run.nt_depth, 0);
    EXPECT_EQ(run.mox_stack_top, 0);
    size_t from = 0;
    for (Written& row : rows) {
      size_t end = run.output.find(static_cast<char>(kRowEnd), from);
      if (end == std::string::npos) break;
      row.text = run.output.substr(from, end - from);
      from = end + 1;
    }
    return rows;
  }

  // Runs one call that is expected to end the compile: its abort message.
  std::string AbortOf(const std::function<void()>& call) {
    KitRun run = Run([&] {
      SetLayout(kMidLine);
      call();
      return true;
    });
    EXPECT_FALSE(run.returned);
    return run.abort_message;
  }

 private:
  static constexpr int32_t kRowEnd = 1;  // a byte no generated name contains
};

}  // namespace mox::testing
