// The fixture of the tests of the rule writers: statements flattened under
// an error-call context, many in one compile from the same layout cells.
// Texts name string ids by <text>: inside the compile each <text> becomes
// the id of the literal text, in the tree read and in the text expected.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/codegen/rules/flatten.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {

// Before a body: markers on, column 16, nothing else set.
inline constexpr LayoutCells kBodyStart = {0, 0, 16, 0, 0, 0};
// Inside an error companion: no markers, column 0.
inline constexpr LayoutCells kInCompanion = {0, -1, 0, 0, 0, 0};

// Tables by their error-call context: the companion X without variables,
// and the empty name of the clauses and scanner actions.
inline constexpr const char* kCompanionX = "@-5:0[er[\"X\"]]";
inline constexpr const char* kNoCompanion = "@-5:0[er]";

// A statement's line at the indent 2.
inline std::string StatementLine(const std::string& text) { return "\n   " + text; }

// A call and what it is about.
struct TextRow {
  const char* what;
  RowCall call;
};

class RulesTest : public NamesTest {
 protected:
  // The text with every <text> replaced by the string id of 'text'
  // (inside the compile).
  static std::string Ids(std::string text) {
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open)) {
      size_t close = text.find('>', open);
      if (close == std::string::npos) break;
      std::string id = std::to_string(StringId(text.substr(open + 1, close - open - 1), 1));
      text.replace(open, close - open + 1, id);
      open += id.size();
    }
    return text;
  }

  // A call of ntflatten on the statement under the table; w.tree := the
  // text expected, its ids filled in.
  static RowCall Flatten(std::string stmt, std::string expected, int32_t outer = codegen::kBlockTop, int32_t indent = 0,
                         std::string table = kCompanionX) {
    return [=](Written& w) {
      w.tree = Ids(expected);
      return codegen::ntflatten(ReadTree(table), outer, indent, ReadTree(Ids(stmt)));
    };
  }

  // ntflatten at the top level, indent 2, from the body's start, on the
  // statement the call makes (with its table, inside the compile): the
  // compile ends with the message after the statement's line holding the
  // text written.
  using MakeStatement = std::function<std::pair<Ref<trees>, Ref<trees>>()>;  // table, statement
  void ExpectStatementEnd(const std::string& stmt, const MakeStatement& make, const std::string& written,
                          const std::string& message) {
    alerts_shown.clear();  // the runner reports the first alert of the test
    KitRun run = Run([&] {
      SetLayout(kBodyStart);
      auto [table, statement] = make();
      return codegen::ntflatten(std::move(table), codegen::kBlockTop, 2, std::move(statement));
    });
    EXPECT_FALSE(run.returned) << stmt;
    EXPECT_EQ(run.abort_message, message) << stmt;
    EXPECT_EQ(run.output, StatementLine(written) + "\n" + message) << stmt;
  }

  // Runs the rows from the layout given: each succeeds and writes the text
  // its call put into w.tree.
  void ExpectTexts(const std::vector<TextRow>& rows, const LayoutCells& before = kBodyStart) {
    std::vector<RowCall> calls;
    for (const TextRow& row : rows) calls.push_back(row.call);
    std::vector<Written> written = WriteEach(calls, before);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(written[i].ok) << rows[i].what;
      EXPECT_EQ(written[i].text, written[i].tree) << rows[i].what;
    }
  }
};

}  // namespace mox::testing
