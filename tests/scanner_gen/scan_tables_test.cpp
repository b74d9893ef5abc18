// The second half of the scanner generator on the ignore grammar worked by
// hand, the equivalence and class tables, the layout of the state table
// and the limit of the cell encoding.
#include "compiler/scanner_gen/scan_tables.h"

#include <string>
#include <vector>

#include "compiler/scanner_gen/dfsm_build.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/dfsm_tools.h"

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
  std::string output;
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

TEST_F(ScanTables, TheIgnoreGrammarWorkedByHand) {
  Tables t;
  KitRun run = Run([&] { return BuildBoth(kIgnoreGrammar, TableWith("eq"), 8, &t); });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(t.k, 5);
  // The codes are positions in S, which follow the set ids of the run: the
  // ids this run makes put the blank's set last and the joined set first.
  EXPECT_EQ(Section(run.output, "private final int[] StateTable"),
            (std::vector<std::string>{"private final int[] StateTable = {\t// (s2,c6/8)",
                                      " /*0=0,0*/  3*_+0, 0, 1, 0, 0, 0, 0, 0,",
                                      " /*8=1,0*/  2*_+0, 0, 1*_+1, 1*_+0, 1*_+0, 0, 0, 0};"}));
}

}  // namespace
}  // namespace mox::testing
