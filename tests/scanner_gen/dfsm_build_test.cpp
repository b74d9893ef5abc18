// The first half of the scanner generator: empty cycles and empty moves
// removed from hand-made NDFSM tables, the subset construction and its
// traces, the whole of buildscan1 on definition lists written in the tree
// notation as the front end writes them, and the three machines (before
// removal, after it, deterministic) compared on path-cover strings.
#include "compiler/scanner_gen/dfsm_build.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/scanner_gen/empty_moves.h"
#include "compiler/scanner_gen/ndfsm_build.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/tables/image_array.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/dfsm_tools.h"
#include "tests/scanner_gen/rule_lists.h"

namespace mox::testing {
namespace {

using scanner_gen::RemoveEmptyCycles;
using scanner_gen::RemoveEmptyMoves;

// Before each run that aborts: the runner reports the first alert shown.
void ClearAlerts() { alerts_shown.clear(); }

// A fresh NDFSM table holding the entries, oldest first.
void PutNdfsm(const std::vector<NdfsmEntry>& entries) {
  // Entries are numbered from 1 in the order they are added, and the removal phases depend on that
  // order. An entry with an empty class set is an empty move. The set store must have been set up
  // by ntPreLoSetNums before SetOf is used.
  NewTransTables();
  for (const NdfsmEntry& e : entries) fnnothertran(e.from, e.to, SetOf(e.classes), e.action);
}

size_t Count(const std::string& text, const std::string& item) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping hits count as well.
  for (size_t at = text.find(item); at != std::string::npos; at = text.find(item, at + 1)) ++n;
  return n;
}

// What buildscan1 gave.
struct Built {
  // The negative start values keep a build that was never reached apart from one that gave 0.
  bool ok = false;
  int32_t partition = 0;
  int32_t halt_class = -1;
  int32_t k = -1;
  int32_t states = -1;
  int32_t state_set = 0;
  std::vector<NdfsmEntry> after;
  std::vector<DfsmEntry> dfsm;
  Ref<trees> list;
};

// buildscan1 on the list, with the environment the goal packs.
Built Build(const std::string& list_text, int32_t mode = 0) {
  Built b;
  // The definition list travels as the fifth child of the packed environment; a tree of another
  // shape makes ntbuildscan1 return false.
  Ref<trees> environment = ReadTree("&0(@1:0[ty[1]], -, -, -, " + list_text + ")");
  LocalInt action_sets, partition, first_rule, states, k, state_set, halt;
  LocalTree table, list, tokens;
  b.ok = scanner_gen::ntbuildscan1(3, mode, std::move(environment), &action_sets, &partition, &table, &list,
                                   &first_rule, &states, &k, &tokens, &state_set, &halt);
  b.partition = partition.value;
  b.halt_class = halt.value;
  b.k = k.value;
  b.states = states.value;
  b.state_set = state_set.value;
  // The transition tables are shared by all builds and the next one refills them, so their entries
  // are copied out right after the call.
  b.after = NdfsmEntries();
  b.dfsm = DfsmEntries();
  // The action numbers in both tables refer to the catalogue in this list, including actions
  // joined during the build, so the list has to be kept with them.
  b.list = list.Take();
  return b;
}

// The NDFSM of the list before any removal, its list (for its catalogue)
// kept in *list.
std::vector<NdfsmEntry> Walked(const std::string& list_text, Ref<trees>* list) {
  *list = ReadTree(list_text);
  // The entries stay in the table after the return; CheckList relies on this when it runs the
  // cycle phase straight afterwards.
  NewTransTables();
  int32_t predefined = SetOf({SetOf({0}), SetOf({32}), SetOf({256})});
  std::vector<int32_t> chars;
  for (int32_t c = 1; c <= 255; ++c) {
    // Leaves 248 characters: 1 to 255 without 8 to 13 and without 32, which has a set of its own
    // in predefined.
    if ((c < 8 || c > 13) && c != 32) chars.push_back(c);
  }
  LocalInt halt, partition, number, first_rule;
  LocalTree entry, tokens;
  scanner_gen::ntscannerform(0, 1, list->Share(), SetOf(chars), predefined, &halt, &partition, &entry, &number,
                             &tokens, &first_rule, list->Share());
  return NdfsmEntries();
}

// The cycle phase as a plain copy of the search without an explored set,
// on entries numbered from 1; deleted entries are marked by from = -1. The
// top-level deletion of a surviving empty self-loop and the merge of a
// cycle through state 0 into state 0 are included.
class PlainCycleSearch {
 public:
  explicit PlainCycleSearch(std::vector<NdfsmEntry> entries) : t_(std::move(entries)) {}

  std::vector<NdfsmEntry> Run() {
    // Goes from the highest number down, since the order decides which state survives. With 1 -> 2
    // as entry 2 and 2 -> 1 as entry 3, entry 3 is met first and its source, state 2, remains.
    for (int32_t e = Size(); e >= 1; --e) {
      NdfsmEntry& x = At(e);
      if (x.from < 0 || !x.classes.empty()) continue;
      if (x.from == x.to) {
        x.from = -1;
      } else {
        // Looks for a way back from the move's target to its source. The first step considers
        // lower entries only, because the higher ones have had their turn as starting moves.
        Find(e - 1, x.from, x.to, {});
      }
    }
    std::vector<NdfsmEntry> live;
    for (const NdfsmEntry& x : t_) {
      if (x.from >= 0) live.push_back(x);
    }
    return live;
  }

 private:
  int32_t Size() const { return static_cast<int32_t>(t_.size()); }
  NdfsmEntry& At(int32_t e) { return t_[static_cast<size_t>(e - 1)]; }

  // The path is passed by value, so each branch has its own copy and a state reached by two ways
  // is searched twice. That keeps the search simple but makes its cost grow quickly with the
  // number of branches.
  void Find(int32_t first, int32_t start, int32_t state, std::set<int32_t> path) {
    path.insert(state);
    // A negative first means all entries. Zero must not mean that: it is what Run passes for entry
    // 1, which has no lower entries, and the loop then does nothing.
    for (int32_t e = first < 0 ? Size() : first; e >= 1; --e) {
      const NdfsmEntry& x = At(e);
      if (x.from < 0 || !x.classes.empty() || x.from != state) continue;
      if (x.to == start) {
        // The scan goes on after a merge, with the entries already renamed. They are marked as
        // deleted and not erased, so the numbering and the reference x stay valid.
        Merge(start, path);
      } else if (!path.contains(x.to)) {
        Find(-1, start, x.to, path);
      }
    }
  }
  void Merge(int32_t start, std::set<int32_t> path) {
    // State 0 has to survive because it is the start state. The path does not contain start
    // itself, so it is added before 0 takes its place. For 0 -> 1 and 1 -> 0 the search starts at
    // 1 with path {0}; both states become 0, and a move 1 -> 2 becomes 0 -> 2.
    if (path.contains(0)) {
      path.insert(start);
      start = 0;
    }
    for (int32_t e = Size(); e >= 1; --e) {
      NdfsmEntry& x = At(e);
      if (x.from < 0) continue;
      if (path.contains(x.from)) x.from = start;
      if (path.contains(x.to)) x.to = start;
      // Renaming turns the moves of the cycle into empty self-loops, which go. A self-loop that
      // reads a class is a real move and stays.
      if (x.from == x.to && x.classes.empty()) x.from = -1;
    }
  }
  std::vector<NdfsmEntry> t_;
};

// n groups ("a"|)? in a row.
std::string OptionalGroups(int32_t n) {
  // Each group can be passed without a character in two ways, by skipping it or through its empty
  // alternative. The same group is used at each place, and n below 1 still gives one group.
  RxRef group = Opt(Alt(Char('a'), Empty()));
  RxRef all = group;
  for (int32_t i = 1; i < n; ++i) all = Cat(all, group);
  return ListOf(*all);
}

// The checks of one list: buildscan1 succeeds, the cycle phase leaves what
// the plain search leaves (when plain is set), and the three machines end
// the same token codes on the DFSM's path-cover strings. Failures as lines.
std::vector<std::string> CheckList(const std::string& list_text, bool plain = true) {
  std::vector<std::string> faults;
  Ref<trees> before_list;
  // Taken before either removal: a copy for the plain search and for the first of the three
  // simulated machines.
  std::vector<NdfsmEntry> before = Walked(list_text, &before_list);
  if (plain) {
    std::vector<std::string> expected = EntryTexts(PlainCycleSearch(before).Run());
    // Works on the table that Walked has just filled, so no other build may come between the two.
    RemoveEmptyCycles();
    if (EntryTexts(NdfsmEntries()) != expected) faults.push_back("cycle phase differs from the plain search");
  }
  // Starts over from the list text, so the cycle phase above has no influence on this build.
  Built b = Build(list_text);
  if (!b.ok) return {"buildscan1 failed"};
  for (const NdfsmEntry& e : b.after) {
    if (e.classes.empty()) faults.push_back("empty move left: " + EntryText(e));
  }
  // Action numbers mean something only together with their catalogue: those of the first machine
  // are looked up in before_list, those of the other two in b.list, which may hold joined actions
  // as well.
  for (const std::string& d : Disagreements(NdfsmSimulator(before), NdfsmSimulator(b.after), DfsmSimulator(b.dfsm),
                                            b.k, b.halt_class, before_list.get(), b.list.get())) {
    faults.push_back(d);
  }
  return faults;
}

class DfsmBuild : public KitTest {
 protected:
  void TearDown() override {
    // TableSizes shrinks the tables for the whole process. Restoring them here also covers a test
    // that leaves early through a failed ASSERT.
    SetTransTableRows(kNdfsmRows, kDfsmRows);
    KitTest::TearDown();
  }
};

// Actions 1 (end of input), 2 (token 5) and 3 (token 6) in a list's catalogue.
Ref<trees> CatalogueList() {
  Ref<trees> list = ReadTree("lx(-, -)");
  LocalTree entry;
  LocalInt n;
  // The order fixes the numbers: 1, 2 and 3 are taken, so the first action joined later becomes 4.
  for (const char* action : {"tr[1](-)", "tr[5](-)", "tr[6](-)"}) ntNewAction(ReadTree(action), &entry, &n, list.Share());
  return list;
}

// Each empty move p -> q is replaced by copies of the moves that leave q, now leaving p. A copy
// carries the empty move's action joined with its own: action 2 with none stays 2, and action 2
// with 1 becomes the new action 4.
TEST_F(DfsmBuild, EmptyCyclesAndMovesRemoved) {
  struct Row {
    const char* what;
    std::vector<NdfsmEntry> table;
    std::vector<std::string> after;
    std::vector<std::string> marks;  // the debug text holds these after "~", in order
  };
  const Row rows[] = {
      {"no empty move: one pass, nothing joined", {{0, 0, {0}, 1}, {0, 1, {1}, 0}, {1, 0, {2}, 2}},
       {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)", "(1, 0, {2}, 2)"}, {}},
      {"two moves leave q: the higher index takes the move's place, the other is appended",
       {{0, 0, {0}, 1}, {1, 2, {1}, 0}, {1, 3, {2}, 2}, {4, 1, {}, 0}},
       {"(0, 0, {0}, 1)", "(1, 2, {1}, 0)", "(1, 3, {2}, 2)", "(4, 3, {2}, 2)", "(4, 2, {1}, 0)"},
       {"/4", "=2 f", "/", "t"}},
      {"a chain p -> q -> r, p -> q above, resolved over two passes",
       {{0, 0, {0}, 1}, {2, 3, {1}, 0}, {1, 2, {}, 0}, {0, 1, {}, 0}},
       {"(0, 0, {0}, 1)", "(2, 3, {1}, 0)", "(1, 3, {1}, 0)", "(0, 3, {1}, 0)"}, {"/f", "/f", "/f"}},
      {"an empty move into state 0 copies every move leaving it, class 0 included, actions joined",
       {{0, 0, {0}, 1}, {0, 1, {1}, 0}, {2, 0, {}, 2}},
       {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)", "(2, 1, {1}, 2)", "(2, 0, {0}, 4)"}, {"/3", "=2 f", "/34=4 ", "t"}},
      {"an empty cycle through state 0 becomes state 0", {{0, 0, {0}, 1}, {0, 1, {}, 0}, {1, 0, {}, 0}, {1, 2, {1}, 0}},
       {"(0, 0, {0}, 1)", "(0, 2, {1}, 0)"}, {}},
      {"an action-free empty cycle becomes one state", {{0, 0, {0}, 1}, {1, 2, {}, 0}, {2, 1, {}, 0}, {2, 3, {1}, 0}},
       {"(0, 0, {0}, 1)", "(2, 3, {1}, 0)"}, {}},
      {"an empty self-loop that no cycle closes is deleted",
       {{0, 0, {0}, 1}, {0, 1, {1}, 0}, {1, 1, {}, 0}, {1, 0, {2}, 2}},
       {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)", "(1, 0, {2}, 2)"}, {}},
      {"an empty move into a state that nothing leaves is dropped", {{0, 0, {0}, 1}, {0, 1, {1}, 0}, {1, 5, {}, 0}},
       {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)"}, {}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> after;
    std::string joined;
    KitRun run = Run([&] {
      ntPreLoSetNums();
      Ref<trees> list = CatalogueList();
      PutNdfsm(row.table);
      // The cycles must go first, since an empty self-loop would keep the second phase from
      // finishing.
      bool ok = RemoveEmptyCycles() && RemoveEmptyMoves(list.Share());
      after = EntryTexts(NdfsmEntries());
      LocalTree entry;
      // Entry 4 exists only if a join made it, so joined stays empty for the other rows.
      if (ntFindNumAct(4, &entry, list.Share())) joined = TreeText(entry.get());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(after, row.after) << row.what;
    size_t at = run.debug.find('~');
    ASSERT_NE(at, std::string::npos) << row.what;
    for (const std::string& mark : row.marks) {
      at = run.debug.find(mark, at);
      EXPECT_NE(at, std::string::npos) << row.what << ": " << mark << " in\n" << run.debug;
    }
    if (row.marks.empty()) {
      // Holds even for the last row: its empty move is dropped because nothing leaves its target,
      // so no copy is traced.
      EXPECT_EQ(run.debug.find('/'), std::string::npos) << row.what;
    }
    if (row.after.back() == "(2, 0, {0}, 4)") {
      // The empty move's own action 2 comes first in the lc and the copied move's action 1 second,
      // the order in which the two moves would be taken.
      EXPECT_EQ(joined, "ac[4](ac[3](ac[2](ac[1](-, tr[1](-)), tr[5](-)), tr[6](-)), lc(ac[2](ac[1](-, tr[1](-)), "
                        "tr[5](-)), ac[1](-, tr[1](-))))");
    }
  }
}

TEST_F(DfsmBuild, EmptyCycleWithAnActionEndsTheCompile) {
  // The first table has the action on one move of a two-state cycle, the second on an empty
  // self-loop. Both abort, whereas the same shapes without an action are merged or deleted.
  const std::vector<NdfsmEntry> tables[] = {
      {{0, 0, {0}, 1}, {1, 2, {}, 0}, {2, 1, {}, 2}, {2, 3, {1}, 0}},
      {{0, 0, {0}, 1}, {1, 1, {}, 2}, {1, 0, {1}, 0}},
  };
  for (const std::vector<NdfsmEntry>& table : tables) {
    ClearAlerts();
    KitRun run = Run([&] {
      ntPreLoSetNums();
      PutNdfsm(table);
      return RemoveEmptyCycles();
    });
    EXPECT_FALSE(run.returned);
    EXPECT_NE(run.abort_message.find("an empty cycle has action 2"), std::string::npos) << run.abort_message;
  }
}

// Without the cycle phase an empty self-loop never goes away: the passes
// stop at their bound.
TEST_F(DfsmBuild, PassesAreBounded) {
  KitRun run = Run([&] {
    ntPreLoSetNums();
    // The empty self-loop is the only move leaving state 1, so replacing it by the moves that
    // leave its target gives it back each time.
    PutNdfsm({{0, 0, {0}, 1}, {1, 1, {}, 0}, {0, 1, {1}, 0}});
    return RemoveEmptyMoves(ReadTree("lx(-, -)"));
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // Reaching the bound is an ordinary failure: the call returns false and does not abort.
  EXPECT_FALSE(run.result);
}

TEST_F(DfsmBuild, MessagesOfThePhases) {
  const std::pair<int32_t, const char*> rows[] = {{1, "Failed starting to build scanner"},
                                                   {2, "Failed removing empty cycles"},
                                                   {3, "Failed removing empty moves"},
                                                   {4, "Failed converting to DFSM"}};
  for (const auto& [k, text] : rows) {
    ClearAlerts();
    KitRun run = Run([&] { return scanner_gen::buildscan1_err(k); });
    EXPECT_FALSE(run.returned);
    EXPECT_NE(run.abort_message.find(text), std::string::npos) << run.abort_message;
  }
  // A code of 0 stands for no failure: both calls return true without ending the compile.
  KitRun quiet = Run([] { return scanner_gen::buildscan1_err(0) && scanner_gen::findcycle_err(5, 0); });
  EXPECT_TRUE(quiet.returned && quiet.result);
}

// A deterministic state is a set of NDFSM states and goes by the number of that set, except that
// {0} is written as 0. In the second row class 0 leads from 0 to both 0 and 1, so the target is
// {0, 1}, number 260, and the actions 1 and 2 are gathered in one entry.
TEST_F(DfsmBuild, SubsetConstruction) {
  struct Row {
    const char* what;
    std::vector<NdfsmEntry> table;
    int32_t k;
    std::vector<std::string> dfsm;
    int32_t states;
  };
  // {0} is set 1 and {1} set 257 on a fresh store; {0, 1} comes next.
  const Row rows[] = {
      {"a class without moves gives no entry, a target {0} leads to state 0",
       {{0, 0, {0}, 1}, {0, 1, {1}, 0}, {1, 0, {2}, 2}}, 3,
       {"(0, 0, 0, {1})", "(0, 257, 1, {})", "(257, 0, 2, {2})"}, 2},
      {"a target holding 0 and another state is a state of its own", {{0, 0, {0}, 1}, {0, 1, {0}, 2}}, 1,
       {"(0, 260, 0, {1, 2})", "(260, 260, 0, {1, 2})"}, 2},
  };
  for (const Row& row : rows) {
    std::vector<std::string> dfsm;
    int32_t states = 0;
    KitRun run = Run([&] {
      ntPreLoSetNums();
      PutNdfsm(row.table);
      int32_t state_set = 0, action_sets = 0;
      bool ok = scanner_gen::BuildDfsm(row.k, &state_set, &action_sets);
      dfsm = DfsmTexts(DfsmEntries());
      states = static_cast<int32_t>(Members(state_set).size());
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_EQ(dfsm, row.dfsm) << row.what;
    EXPECT_EQ(states, row.states) << row.what;
    // One step line is written for every pair of state and class, with or without a move: 2 states
    // and classes 0 to 3 give 8 lines in the first row.
    EXPECT_EQ(Count(run.debug, "Dl"), static_cast<size_t>(row.states * (row.k + 1))) << row.what;
  }
}

TEST_F(DfsmBuild, TraceBudgetEndsTheStepLines) {
  KitRun run = Run([&] {
    ntPreLoSetNums();
    PutNdfsm({{0, 0, {0}, 1}, {0, 1, {1}, 0}, {1, 0, {2}, 0}});
    int32_t state_set = 0, action_sets = 0;
    // Two states and classes 0 to 600 would need 1202 step lines, enough to use up the budget.
    return scanner_gen::BuildDfsm(600, &state_set, &action_sets);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(Count(run.debug, "Dl"), static_cast<size_t>(scanner_gen::kSubsetTraceBudget));
  std::string tail = run.debug.substr(run.debug.rfind("Dl"));
  // Behind the last step line no entry is traced any more, and the single t that closes the
  // construction is still written.
  EXPECT_EQ(tail.find("GaT"), std::string::npos);
  EXPECT_EQ(Count(tail, "t"), 1u) << tail;
  EXPECT_EQ(run.debug.back(), 't');
}

// "x" without any empty move.
constexpr const char* kPlainRule = "lx(tk[tk[2](-)](tr(-, -, 1, {120}, -), 1, no[\"X\"]), -)";

TEST_F(DfsmBuild, BuildscanOneOnARuleWithoutEmptyMoves) {
  Built b;
  std::vector<std::string> faults;
  KitRun run = Run([&] {
    ntPreLoSetNums();
    faults = CheckList(kPlainRule);
    b = Build(kPlainRule);
    return b.ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The debug text also holds the build made by CheckList, so the last @ is used to find the build
  // whose results are in b. The stretch from ~ to & belongs to the empty moves, and a / there
  // would mean that one was replaced.
  size_t at = run.debug.rfind('@');
  ASSERT_NE(at, std::string::npos);
  size_t tilde = run.debug.find('~', at);
  size_t amp = run.debug.find('&', tilde);
  EXPECT_NE(tilde, std::string::npos);
  EXPECT_NE(amp, std::string::npos);
  EXPECT_EQ(run.debug.substr(tilde, amp - tilde).find('/'), std::string::npos);
  // The error number is declared even though this rule has no action and therefore no variables.
  EXPECT_NE(run.output.find("\n int errnx;\n"), std::string::npos) << run.output;
  EXPECT_EQ(b.k, 5);
  EXPECT_EQ(b.states, 2);
  EXPECT_EQ(Members(b.state_set), (std::vector<int32_t>{257, -1}));
}

// "xyz", each character with an action of its own: all three assign the
// scanner variable x, the second after y, the third after z.
TEST_F(DfsmBuild, TheActionsVariablesAreDeclaredOnceBeforeTheErrorNumber) {
  const std::string x = "sa[\"x\"](2, ty[1])";
  const std::string y = "sa[\"y\"](2, ty[1])";
  const std::string z = "sa[\"z\"](2, ty[1])";
  // Writes the assignment of a constant to a scanner variable in tree notation. The values differ,
  // so the three assignments to x are three different actions.
  auto assign = [](const std::string& target, int32_t value) {
    return "as(cn[" + std::to_string(value) + "](ty[1]), -, " + target + ", -)";
  };
  const std::string list = "lx(tk[tk[2](-)](tr(tr(tr(-, -, 1, {120}, " + assign(x, 1) + "), 1, 2, {121}, ca(" +
                           assign(y, 2) + ", " + assign(x, 2) + ")), 2, 3, {122}, ca(" + assign(z, 3) + ", " +
                           assign(x, 3) + ")), 3, no[\"X\"]), -)";
  Built b;
  KitRun run = Run([&] {
    ntPreLoSetNums();
    fnnewimage(16);
    fnputat(1, -1);
    b = Build(list);
    return b.ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  // The variables appear in the order in which the rule first uses them, x, y, z, and the error
  // number follows them.
  EXPECT_NE(run.output.find(" \n private int sv2x; private final _int_ sv2x_;"
                            "\n private int sv2y; private final _int_ sv2y_;"
                            "\n private int sv2z; private final _int_ sv2z_;\n int errnx;\n"),
            std::string::npos)
      << run.output;
  // Three actions assign x, yet it is declared once.
  EXPECT_EQ(Count(run.output, "sv2x;"), 1u) << run.output;
}

TEST_F(DfsmBuild, GroupsWithEmptyBodiesCompile) {
  // A repeated body that can be empty leads back to its own start without reading anything, which
  // makes an empty cycle. The last list is written by hand: an empty move goes from state 1 to
  // state 7, and nothing leaves 7.
  const std::pair<const char*, std::string> rows[] = {
      {"\"b\"()+", ListOf(*Cat(Char('b'), Plus(Empty())))},
      {"\"b\"()?", ListOf(*Cat(Char('b'), Opt(Empty())))},
      {"\"b\"(|\"a\")+", ListOf(*Cat(Char('b'), Plus(Alt(Empty(), Char('a')))))},
      {"(\"a\"|)+\"b\"", ListOf(*Cat(Plus(Alt(Char('a'), Empty())), Char('b')))},
      {"an empty move into a state without outgoing entries",
       "lx(tk[tk[2](-)](tr(tr(-, 1, 7, -, -), -, 1, {120}, -), 1, no[\"X\"]), -)"},
  };
  for (const auto& [what, list] : rows) {
    std::vector<std::string> faults;
    KitRun run = Run([&] {
      ntPreLoSetNums();
      faults = CheckList(list);
      // The outcome is carried by faults, so the run itself reports success unless it is aborted.
      return true;
    });
    ASSERT_TRUE(run.returned) << what << ": " << run.abort_message;
    EXPECT_EQ(faults, std::vector<std::string>{}) << what << ": " << list;
  }
}

// Every rule of up to three operators, in batches of one run each.
TEST_F(DfsmBuild, SweepOfSmallRules) {
  std::vector<RxRef> rules;
  for (int32_t n = 0; n <= 3; ++n) {
    for (RxRef& r : RulesOf(n)) rules.push_back(std::move(r));
  }
  constexpr size_t kBatch = 250;
  for (size_t from = 0; from < rules.size(); from += kBatch) {
    std::vector<std::string> faults;
    KitRun run = Run([&] {
      ntPreLoSetNums();
      // The last batch is cut at the end of the rules: 600 rules would run as 250, 250 and 100.
      // The set store is set up anew for each batch.
      for (size_t i = from; i < std::min(rules.size(), from + kBatch); ++i) {
        // Puts the rule in front of its fault, since a batch reports many rules in one list.
        for (const std::string& f : CheckList(ListOf(*rules[i]))) faults.push_back(RxText(*rules[i]) + ": " + f);
      }
      return true;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

TEST_F(DfsmBuild, FortyOptionalGroupsExpandEachStateOnce) {
  std::vector<std::string> faults;
  int32_t most = -1;
  KitRun run = Run([&] {
    ntPreLoSetNums();
    // The count is kept outside the run's own data, so it is reset to leave out earlier searches.
    scanner_gen::ResetCycleSearchCount();
    // The plain search is left out: with two empty ways through each of 40 groups it could face 2
    // to the power of 40 paths. The real search remembers the states it has explored, which is why
    // the highest count below is 1.
    faults = CheckList(OptionalGroups(40), false);
    most = scanner_gen::CycleSearchMostExpansions();
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(most, 1);
  // The entry lines of the trace have a limit of their own, and this list is long enough to reach
  // it.
  EXPECT_EQ(Count(run.debug, "GaT"), static_cast<size_t>(scanner_gen::kSubsetEntryLines));
}

// A full table ends the compile with a message instead of giving a shortened machine. The last row
// shows that the full size has a limit too: 70 optional groups overflow it, while the 40 of the
// test above fit.
TEST_F(DfsmBuild, TableSizes) {
  struct Row {
    const char* what;
    int32_t ndfsm_rows;
    int32_t dfsm_rows;
    std::string list;
    const char* message;
  };
  const Row rows[] = {
      {"a tiny NDFSM table", 3, kDfsmRows, kPlainRule, " Transition table is too small"},
      {"a tiny DFSM table", kNdfsmRows, 3, kPlainRule, " Deterministic transition table is too small"},
      {"a long chain of optional groups at full size", kNdfsmRows, kDfsmRows, OptionalGroups(70),
       " Transition table is too small"},
  };
  for (const Row& row : rows) {
    // The sizes hold until they are set again, so each row sets both, the one under test and the
    // full size of the other.
    ASSERT_TRUE(SetTransTableRows(row.ndfsm_rows, row.dfsm_rows));
    ClearAlerts();
    KitRun run = Run([&] {
      ntPreLoSetNums();
      return Build(row.list).ok;
    });
    EXPECT_FALSE(run.returned) << row.what;
    EXPECT_NE(run.abort_message.find(row.message), std::string::npos) << row.what << ": " << run.abort_message;
  }
  // Sizes out of range are refused: a single NDFSM row is too few, and one row above kDfsmRows is
  // too many.
  EXPECT_FALSE(SetTransTableRows(1, kDfsmRows));
  EXPECT_FALSE(SetTransTableRows(kNdfsmRows, kDfsmRows + 1));
}

TEST_F(DfsmBuild, AnEnvironmentThatIsNotPackedFailsQuietly) {
  KitRun run = Run([] {
    LocalInt a, p, f, s, k, ss, h;
    LocalTree t, l, tokens;
    // An lx stands where the packed environment belongs. The call returns false without an alert
    // or an abort, so the caller has to check the result.
    return scanner_gen::ntbuildscan1(1, 0, ReadTree("lx(-, -)"), &a, &p, &t, &l, &f, &s, &k, &tokens, &ss, &h);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
}

}  // namespace
}  // namespace mox::testing
