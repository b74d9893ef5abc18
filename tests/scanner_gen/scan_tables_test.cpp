// The second half of the scanner generator on the ignore grammar worked by
// hand, the equivalence and class tables, the layout of the state table
// and the limit of the cell encoding.
#include "compiler/scanner_gen/scan_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "compiler/scanner_gen/dfsm_build.h"
#include "grammar_lib/tables/trans_tables.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/dfsm_tools.h"
#include "tests/scanner_gen/rule_lists.h"
#include "tests/scanner_gen/table_simulator.h"

namespace mox::testing {
namespace {

// ignore " " and "" with the scanner rule X -> "x" (token 2), as the front
// end writes it.
constexpr const char* kIgnoreGrammar =
    "lx(tk[tk[2](-)](tr[2](tr[2](tr(tr(tr(tr(-, -, 1, {32}, -), 1, -, -, -), -, 2, {0}, -), 2, -, -, -),"
    " -, 4, {120}, -), 4, 3, -, -), 3, no[\"X\"]), -)";

// A symbol table holding only the scanner information.
std::string TableWith(const std::string& equivalences) { return "@9:0[no(" + equivalences + ", nt, -, -)]"; }

struct Tables {
  bool ok = false;
  int32_t k = -1;
  int32_t sets = 0;
  Ref<trees> list;
};

// buildscan1 then buildscan2 with row width w on the list.
bool BuildBoth(const std::string& list_text, const std::string& table, int32_t w, Tables* t) {
  Ref<trees> environment = ReadTree("&0(@1:0[ty[1]], -, -, -, " + list_text + ")");
  LocalInt action_sets, partition, first_rule, states, k, state_set, halt, sets, count;
  LocalTree symbols, list, tokens;
  if (!scanner_gen::ntbuildscan1(3, 0, std::move(environment), &action_sets, &partition, &symbols, &list,
                                 &first_rule, &states, &k, &tokens, &state_set, &halt)) {
    return false;
  }
  t->k = k.value;
  t->list = list.Share();
  t->ok = scanner_gen::ntbuildscan2(0, ReadTree(table), ChildOf(list.get(), 2), action_sets.value, partition.value,
                                    states.value, w, k.value, state_set.value, halt.value, &sets, &count);
  t->sets = sets.value;
  return t->ok;
}

// The lines from the one that starts with head to the one holding "};".
std::vector<std::string> Section(const std::string& output, const std::string& head) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : Lines(output)) {
    if (line.rfind(head, 0) == 0) in = true;
    if (!in) continue;
    out.push_back(line);
    if (line.find("};") != std::string::npos) break;
  }
  return out;
}

using ScanTables = KitTest;
using Tokens = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(ScanTables, TheWrittenTablesScanTheIgnoreGrammarsTokens) {
  struct Row {
    std::string input;
    Tokens tokens;  // token, index of its last character
  };
  // -1 comes with the index of the step that ended the input: the line end
  // and the end of the text are a step each; "y", which no token names,
  // ends the input at once.
  const Row rows[] = {
      {"xx", {{2, 0}, {2, 1}, {-1, 3}}},
      {"xy", {{2, 0}, {-1, 1}}},
      {"x x", {{2, 0}, {2, 2}, {-1, 4}}},
  };
  for (const Row& row : rows) {
    Tables t;
    CodeTokens codes;
    KitRun built = Run([&] {
      if (!BuildBoth(kIgnoreGrammar, TableWith("eq"), 8, &t)) return false;
      codes = TokensOfCodes(t.sets, t.list.get());
      return true;
    });
    ASSERT_TRUE(built.returned) << built.abort_message;
    Tokens tokens;
    KitRun scanned = Run([&] {
      tokens = SimulatedTokens(ReadWrittenTables(built.output), row.input, codes);
      return true;
    });
    ASSERT_TRUE(scanned.returned) << scanned.abort_message;
    EXPECT_EQ(tokens, row.tokens) << row.input;
  }
}

TEST_F(ScanTables, TheIgnoreGrammarWorkedByHand) {
  Tables t;
  KitRun run = Run([&] { return BuildBoth(kIgnoreGrammar, TableWith("eq"), 8, &t); });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(t.k, 5);
  // The codes are positions in S, so they follow the set ids of the run:
  // without the sets a whole compile makes first, the token's action set is
  // newer than the end-of-input one here (full_compiles_test.cpp has the
  // codes of a whole compile).
  EXPECT_EQ(Section(run.output, "private final int[] StateTable"),
            (std::vector<std::string>{"private final int[] StateTable = {\t// (s2,c6/8)",
                                      " /*0=0,0*/  3*_+0, 0, 1, 0, 0, 0, 0, 0,",
                                      " /*8=1,0*/  2*_+0, 0, 1*_+1, 1*_+0, 1*_+0, 0, 0, 0};"}));
}

// The self-check runs inside buildscan2 and ends the compile on a
// mismatch: every rule of up to two operators compiles.
TEST_F(ScanTables, TheSelfCheckPassesOnSmallRules) {
  std::vector<RxRef> rules;
  for (int32_t n = 0; n <= 2; ++n) {
    for (RxRef& r : RulesOf(n)) rules.push_back(std::move(r));
  }
  for (const RxRef& rule : rules) {
    Tables t;
    KitRun run = Run([&] { return BuildBoth(ListOf(*rule), TableWith("eq"), 8, &t); });
    EXPECT_TRUE(run.returned && run.result) << RxText(*rule) << ": " << run.abort_message;
  }
}

// The values of the CHR(v) entries of the section.
std::vector<int32_t> CharEntries(const std::vector<std::string>& lines) {
  std::vector<int32_t> values;
  for (const std::string& line : lines) {
    for (size_t at = line.find("CHR("); at != std::string::npos; at = line.find("CHR(", at + 1)) {
      values.push_back(std::stoi(line.substr(at + 4)));
    }
  }
  return values;
}

TEST_F(ScanTables, EquivalenceTablesMapEveryCharacterOfAStringToItsFirst) {
  struct Row {
    const char* what;
    std::string equivalences;
    size_t entries;
    std::vector<std::pair<int32_t, int32_t>> mapped;  // entry, value
  };
  const Row rows[] = {
      {"no equivalent line", "eq", 256, {{'a', 'a'}, {255, 255}}},
      {"equivalent 2 as the largest", "eq[2](eq, ne[2](ca[\"ab\"]))", 768,
       {{'b', 'b'}, {256 + 'b', 'a'}, {512 + 'b', 'b'}}},
      // The later string of a line, and the later line, win a shared character.
      {"shared characters", "eq[1](eq[1](eq, ne[1](ca[\"xc\"])), ne[1](ca[\"cd\"](ca[\"ec\"])))", 512,
       {{'c', 'c'}, {'d', 'c'}, {'x', 'x'}, {'e', 'e'}, {256 + 'd', 'd'}}},
  };
  for (const Row& row : rows) {
    Tables t;
    KitRun run = Run([&] { return BuildBoth(kIgnoreGrammar, TableWith(row.equivalences), 8, &t); });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    std::vector<int32_t> values = CharEntries(Section(run.output, "private final char[] EquivTbls"));
    ASSERT_EQ(values.size(), row.entries) << row.what;
    for (auto [entry, value] : row.mapped) EXPECT_EQ(values[static_cast<size_t>(entry)], value) << row.what << " " << entry;
  }
}

TEST_F(ScanTables, AStringWithoutCharactersFailsTheTables) {
  Tables t;
  KitRun run = Run([&] { return BuildBoth(kIgnoreGrammar, TableWith("eq[1](eq, ne[1](ca[\"\"]))"), 8, &t); });
  EXPECT_FALSE(run.returned);
  EXPECT_NE(run.abort_message.find("Failed generating scanner tables"), std::string::npos) << run.abort_message;
}

// Width 4 below 8: two rows a line. From cell 1000 on no blank before the
// comment. (The last, moveless row is merged into row 0.)
TEST_F(ScanTables, StateTableLinesHoldEightCellsWithTheirFirstCellNamed) {
  std::vector<std::string> lines;
  KitRun run = Run([&] {
    LocalInt sets, count;
    return scanner_gen::ntbuildscan2(0, ReadTree(TableWith("eq")), nullptr, 0, PartitionOf({{0}, {'a'}}), 300, 4, 2,
                                     PutChain(300), 3, &sets, &count);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  lines = Section(run.output, "private final int[] StateTable");
  ASSERT_EQ(lines.size(), 1u + 1196 / 8 + 1);
  EXPECT_EQ(lines[0], "private final int[] StateTable = {\t// (s299,c3/4)");
  EXPECT_EQ(lines[1].substr(0, 14), " /*0=0,0*/  0,");
  EXPECT_EQ(lines[125].substr(0, 15), " /*992=248,0*/ ");
  EXPECT_EQ(lines[126].substr(0, 15), "/*1000=250,0*/ ");
}

// buildscan2 on a hand-made DFSM of n states, a chain on class 1. (A
// chain just below the limit compiles too, but its reduction takes about a
// minute, too long for a unit test: bench/scanner_tables_bench runs it.)
TEST_F(ScanTables, TheCellEncodingLimitsTheStates) {
  struct Row {
    int32_t n;
    bool compiles;
  };
  for (Row row : {Row{40, true}, Row{4096, false}}) {
    KitRun run = Run([&] {
      int32_t state_set = PutChain(row.n);
      LocalInt sets, count;
      return scanner_gen::ntbuildscan2(0, ReadTree(TableWith("eq")), nullptr, 0, PartitionOf({{0}, {'a'}}), row.n, 4,
                                       2, state_set, 3, &sets, &count);
    });
    EXPECT_EQ(run.returned, row.compiles) << row.n << ": " << run.abort_message;
    if (!row.compiles) {
      EXPECT_EQ(run.abort_message, " Too many scanner states (at most 4095)");
    }
  }
}

}  // namespace
}  // namespace mox::testing
