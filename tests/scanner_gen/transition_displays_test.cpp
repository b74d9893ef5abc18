// The displays of both machines as comment lines of the generated output:
// the fields of a line, the cells of the nondeterministic table, the
// selection by the modifier keys, the bands of wide tables, the list of
// target sets, the actions logged, the trace switches and the failures.
#include "compiler/scanner_gen/transition_displays.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/tables/trans_tables.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using scanner_gen::ntShoTraNum;
using scanner_gen::ntShoTranAdd;
using scanner_gen::ntShowTrans;

constexpr int32_t kBothKeys = 3;

class TransitionDisplays : public KitTest {
 protected:
  // A run and the trace switches as its body left them.
  struct TracedRun {
    KitRun run;
    int32_t debugging = -1;
    int32_t noisy = -1;
  };
  // Runs body with Debugging at 1 and NoisyScan on before it.
  TracedRun RunTraced(const std::function<bool()>& body) {
    TracedRun traced;
    traced.run = Run([&] {
      Debugging = 1;
      NoisyScan = 1;
      bool ok = body();
      traced.debugging = Debugging;
      traced.noisy = NoisyScan;
      Debugging = 0;
      return ok;
    });
    return traced;
  }
  // A run of body whose display must succeed: afterwards Debugging is 1
  // again and NoisyScan 0.
  KitRun Display(const std::function<bool()>& body) {
    TracedRun traced = RunTraced(body);
    EXPECT_TRUE(traced.run.returned) << traced.run.abort_message;
    EXPECT_TRUE(traced.run.result);
    EXPECT_EQ(traced.debugging, 1) << "Debugging comes back";
    EXPECT_EQ(traced.noisy, 0);
    EXPECT_EQ(traced.run.nt_depth, 0);
    return std::move(traced.run);
  }
};

// The two-state DFSM: classes whose largest characters are 'z', '9' and 256.
int32_t TwoStateDfsm() {
  return PutDfsm(4, {{Move(1, 1), kNone, Move(2, 0)}, {Move(1, 1), kNone, Move(3, 0)}});
}
int32_t TwoStatePartition() { return PartitionOf({{'a', 'z'}, {'0', '9'}, {256}}); }

TEST_F(TransitionDisplays, ATwoStateDfsm) {
  KitRun run = Display([] { return ntShowTrans(0, TwoStateDfsm(), nullptr, 0, 0, TwoStatePartition()); });
  EXPECT_EQ(run.output,
            "\n\n"
            "// DFSM  0   1   2\n"
            "//       z   9 256\n"
            "//       1       2\n"
            "//   0   1       0\n"
            "//       1       3\n"
            "//   1   1   .   0\n"
            "\n");
  EXPECT_TRUE(MatchesGoldenText(run.output, "dfsm_two_states.txt"));
}

// Column 0's number after "// DFSM" loses its first blank (the heading's
// counter says 6, past the field's start at 4); numbers of four digits
// fill their field, wider ones run past it, and the fields after them
// keep their places by the counter.
TEST_F(TransitionDisplays, NumbersWiderThanTheirField) {
  KitRun run = Display([] {
    return ntShowTrans(0, PutDfsm(4, {{Move(12345, 4095), Move(1234, 7), Move(99, 1000)}}), nullptr, 0, 0,
                       TwoStatePartition());
  });
  EXPECT_TRUE(MatchesGoldenText(run.output, "dfsm_wide_numbers.txt"));
  std::vector<std::string> lines = Lines(run.output);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "// DFSM  0   1   2");
  EXPECT_EQ(lines[4], "//    123451234  99");
  EXPECT_EQ(lines[5], "//   04095   71000");
}

// The fields of a line: fills, numbers and letters of target sets.
TEST_F(TransitionDisplays, TheFieldsOfALine) {
  struct Row {
    const char* what;
    bool dots;
    int32_t counter, position;
    int32_t value;       // below -1: the set of targets number -value - 2 of the row's sets
    int32_t sets;        // how many sets of targets there are
    const char* text;
    int32_t counter_after;
  };
  const Row rows[] = {
      {"fill", false, 1, -6, -1, 0, "     ", 6},
      {"fill with dots", true, 1, -9, -1, 0, "  .   . ", 9},
      {"fill already past", true, 7, -3, -1, 0, "", 7},
      {"a digit in step", false, 0, 1, 7, 0, "       7", 8},
      {"two digits", false, 4, 1, 42, 0, "  42", 8},
      {"three digits", false, 4, 1, 256, 0, " 256", 8},
      {"four digits fill the field", false, 4, 1, 1234, 0, "1234", 8},
      {"five digits run past it", false, 4, 1, 12345, 0, "12345", 8},
      {"past the field's start: no first blank", false, 6, 1, 0, 0, "  0", 8},
      {"past the start, three digits", false, 5, 1, 256, 0, "256", 8},
      {"dots before a number", true, 4, 3, 5, 0, "   .   .   5", 16},
      {"the first of two sets", false, 4, 1, -2, 2, "   A", 8},
      {"the second of two sets", true, 0, 1, -3, 2, "   .   B", 8},
      {"a set that is not listed", false, 4, 1, -1000, 2, "   ?", 8},
      {"27 sets: the first", false, 4, 1, -2, 27, "  -1", 8},
      {"27 sets: the tenth", false, 4, 1, -11, 27, " -10", 8},
      {"27 sets: the last", false, 4, 1, -28, 27, " -27", 8},
      {"past the start, a letter", false, 6, 1, -2, 2, "   A", 10},
  };
  for (const Row& row : rows) {
    LocalInt counter;
    KitRun run = Run([&] {
      std::vector<int32_t> ids;
      for (int32_t i = 0; i < row.sets; ++i) ids.push_back(SetOf({i + 1, 9999}));
      int32_t sets = SetOf(ids);
      int32_t value = row.value;
      if (value < -1 && value > -1000) {
        LocalInt id;
        fnsetelem(-value - 2, sets, &id);
        value = -id.value;
      }
      bool ok = ntShoTraNum(row.dots, row.counter, row.position, value, sets, &counter);
      WriteS(MakeStr("|", 1, 0));
      return ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(run.output, std::string(row.text) + "|") << row.what;
    EXPECT_EQ(counter.value, row.counter_after) << row.what;
  }
}

// Adding targets to the cells of the nondeterministic table.
TEST_F(TransitionDisplays, TargetsGatherInTheirCell) {
  struct Row {
    const char* what;
    std::vector<int32_t> added;  // the values added to cell 8 + 2 in turn
    std::vector<int32_t> set;    // the set the cell holds at the end ({} for a single entry)
    int32_t single;              // else its single entry
  };
  const Row rows[] = {
      {"an empty cell takes the value", {4099}, {}, 4099},
      {"the same value again", {4099, 4099}, {}, 4099},
      {"a second value makes a set", {4099, 2}, {4099, 2}, 0},
      {"a third joins it", {4099, 2, 8195}, {8195, 4099, 2}, 0},
      {"a value already in the set", {4099, 2, 4099}, {4099, 2}, 0},
      {"the value 0", {0, 5}, {5, 0}, 0},
  };
  for (const Row& row : rows) {
    int32_t cell = 0;
    int32_t expected = row.single;
    KitRun run = Run([&] {
      fnnewimage(12);
      for (int32_t c = 8; c < 12; ++c) fnputat(c, -1);
      for (int32_t v : row.added) {
        if (!ntShoTranAdd(2, v)) return false;
      }
      cell = CellAt(10);
      if (!row.set.empty()) expected = -SetOf(row.set);
      return true;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(cell, expected) << row.what;
  }
  bool outside = true;
  bool below = true;
  int32_t twin = 0;
  int32_t first = 0;
  KitRun run = Run([&] {
    fnnewimage(12);
    for (int32_t c = 8; c < 12; ++c) fnputat(c, -1);
    outside = ntShoTranAdd(4, 1);
    below = ntShoTranAdd(-9, 1);
    // Two cells with the same entries hold the same set, so show one letter.
    ntShoTranAdd(0, 2);
    ntShoTranAdd(0, 4099);
    ntShoTranAdd(1, 4099);
    ntShoTranAdd(1, 2);
    first = CellAt(8);
    twin = CellAt(9);
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(outside) << "a cell past the image";
  EXPECT_FALSE(below) << "a cell before the image";
  EXPECT_LT(first, -1);
  EXPECT_EQ(twin, first);
}

// The NDFSM of the display: transitions into the table, then the display.
// Classes: the remainder {257} (negated, first) and {'a', 'b'}.
bool ShowSmallNdfsm(int32_t mode, int32_t shape, Ref<trees> list) {
  NewTransTables();
  int32_t partition = PartitionOf({{257}, {'a', 'b'}});
  int32_t letters = SetOf({1});
  fnnothertran(0, 3, letters, 1);  // (action 1, state 3) and (no action, state 2) in one cell
  fnnothertran(0, 2, letters, 0);
  fnnothertran(3, 2, 0, 0);        // an empty move
  fnnothertran(2, 1, SetOf({0, 1}), 4);
  fnnothertran(1, 0, 0, 2);
  fnnothertran(7, 7, 0, 0);
  fnfixatran(6, -1, -1, 0, 0);     // deleted: state 7 is not shown
  return ntShowTrans(mode, shape, std::move(list), 0, 0, partition);
}

TEST_F(TransitionDisplays, ACellWithTwoTargetsShowsTheLetterOfItsSet) {
  int32_t cells = 0;
  int32_t last_line = 0;
  KitRun run = Display([&] {
    bool ok = ShowSmallNdfsm(kBothKeys, 1, nullptr);
    cells = ImageSize();
    last_line = CellAt(1);
    return ok;
  });
  EXPECT_TRUE(MatchesGoldenText(run.output, "ndfsm_target_set.txt"));
  EXPECT_EQ(cells, 4 * 3 + 8) << "states 0 to 3, the column of empty moves and two classes";
  EXPECT_EQ(last_line, -1) << "no source line marked";
  std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 14u) << run.output;
  EXPECT_EQ(lines[2], "// NDFSM     0   1");
  EXPECT_EQ(lines[3], "//         257   b");
  EXPECT_EQ(lines[5], "//   0           A") << "state 0, class 1";
  EXPECT_EQ(lines[13], "//   A:   1/3  2") << "the list of target sets";
}

TEST_F(TransitionDisplays, From27TargetSetsOnTheyAreNumbered) {
  KitRun run = Display([] {
    NewTransTables();
    int32_t partition = PartitionOf({{257}, {'x'}});
    int32_t x = SetOf({1});
    for (int32_t s = 0; s < 27; ++s) {
      fnnothertran(s, 27, x, 0);
      fnnothertran(s, 27, x, s + 1);
    }
    return ntShowTrans(kBothKeys, 2, nullptr, 0, 0, partition);
  });
  EXPECT_TRUE(MatchesGoldenText(run.output, "ndfsm_27_sets.txt"));
  EXPECT_NE(run.output.find("//  -1:  "), std::string::npos) << "the first set";
  EXPECT_NE(run.output.find("// -27:  "), std::string::npos) << "the last set";
  EXPECT_EQ(run.output.find("   A"), std::string::npos) << "no letters";
}

// 72 columns: bands of 15, each with its two heading lines and every row.
TEST_F(TransitionDisplays, AWideDfsmIsCutIntoBands) {
  KitRun run = Display([] {
    std::vector<std::vector<int32_t>> blocks;
    for (int32_t j = 0; j < 71; ++j) blocks.push_back({40 + j});
    int32_t partition = PartitionOf(blocks);
    std::vector<int32_t> row0, row1;
    for (int32_t j = 0; j < 71; ++j) {
      row0.push_back(Move(j % 3, j % 2));
      row1.push_back(j % 2 == 0 ? kNone : Move(5, 0));
    }
    return ntShowTrans(0, PutDfsm(72, {row0, row1}), nullptr, 0, 0, partition);
  });
  EXPECT_TRUE(MatchesGoldenText(run.output, "dfsm_bands.txt"));
  std::vector<std::string> lines = Lines(run.output);
  int32_t headed = 0;
  int32_t bands = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("// DFSM")) ++headed;
    if (lines[i].empty() && i + 1 < lines.size() && lines[i + 1].starts_with("//")) ++bands;
  }
  EXPECT_EQ(headed, 1);
  EXPECT_EQ(bands, 5) << "columns 0, 15, 30, 45 and 60";
  EXPECT_NE(run.output.find("\n//      60  61  62  63  64  65  66  67  68  69  70\n"), std::string::npos);
}

// Classes headed by their largest character when it lies between a blank
// and DEL, else by its number.
TEST_F(TransitionDisplays, UnprintableClassesAreHeadedByTheirNumber) {
  KitRun run = Display([] {
    int32_t partition = PartitionOf({{256}, {' '}, {'\t', 1}, {127}, {'!'}, {'~'}, {200}});
    std::vector<int32_t> row(7, Move(0, 0));
    return ntShowTrans(0, PutDfsm(8, {row}), nullptr, 0, 0, partition);
  });
  EXPECT_TRUE(MatchesGoldenText(run.output, "dfsm_class_headings.txt"));
}

// Mode 0 (no keys) writes only the reduced DFSM; mode 3 all four.
TEST_F(TransitionDisplays, TheKeysChooseTheDisplays) {
  struct Call {
    const char* what;
    int32_t shape;  // 1, 2: NDFSM; 0: the DFSM
    bool list;
  };
  const Call calls[] = {{"NDFSM formed", 1, false},
                        {"NDFSM without empty moves", 2, false},
                        {"DFSM before reduction", 0, true},
                        {"reduced DFSM", 0, false}};
  for (int32_t mode : {0, 1, 2, 3, 4, 7}) {
    for (const Call& call : calls) {
      SCOPED_TRACE(std::string(call.what) + " in mode " + std::to_string(mode));
      bool written = (mode & 3) == 3 || (call.shape == 0 && !call.list);
      TracedRun traced = RunTraced([&] {
        Ref<trees> list = call.list ? ReadTree("lx(-, ac[2](-, tr[5]))") : nullptr;
        return call.shape == 0 ? ntShowTrans(mode, TwoStateDfsm(), std::move(list), 0, 0, TwoStatePartition())
                               : ShowSmallNdfsm(mode, call.shape, std::move(list));
      });
      ASSERT_TRUE(traced.run.returned) << traced.run.abort_message;
      EXPECT_TRUE(traced.run.result);
      EXPECT_EQ(traced.run.output.empty(), !written) << traced.run.output;
      EXPECT_EQ(traced.debugging, 1);
      EXPECT_EQ(traced.noisy, written ? 0 : 1) << "a skipped call changes nothing";
    }
  }
}

// With the catalogue, its actions 1, 2, ... go to the debug channel, up to
// the first number it does not hold.
TEST_F(TransitionDisplays, TheCataloguedActionsAreLogged) {
  for (const char* list : {"lx(-, ac[3](ac[2](ac[1](-, tr[1](-)), tr[5]), lc(ac[2](-, tr[5]), ac[1](-, tr[1](-)))))",
                           "ac[3](ac[2](ac[1](-, tr[1](-)), tr[5]), lc(ac[2](-, tr[5]), ac[1](-, tr[1](-))))"}) {
    SCOPED_TRACE(list);
    KitRun run = Display([&] { return ntShowTrans(kBothKeys, TwoStateDfsm(), ReadTree(list), 0, 0, TwoStatePartition()); });
    std::vector<std::string> logs;
    for (const std::string& line : Lines(run.debug)) {
      if (line.starts_with("Log#")) logs.push_back(line.substr(0, line.find("+TreeSee")));
    }
    EXPECT_EQ(logs, (std::vector<std::string>{"Log#8 Act#1@ ", "Log#8 Act#2@ ", "Log#8 Act#3@ ", "Log#8 Act#4 "}))
        << run.debug;
    EXPECT_NE(run.output.find("// DFSM"), std::string::npos);
  }
}

// A display fails when its image cannot be made or a cell lies outside it;
// what it wrote stays.
TEST_F(TransitionDisplays, ADisplayWithoutItsCellsFails) {
  struct Row {
    const char* what;
    std::function<bool()> body;
    const char* output;
  };
  const Row rows[] = {
      {"no image for the NDFSM",
       [] {
         NewTransTables();
         fnnothertran(0, 0x40000000, SetOf({0}), 0);  // (largest state + 1) * 2 + 8 cells: no such image
         return ntShowTrans(kBothKeys, 1, nullptr, 0, 0, PartitionOf({{257}}));
       },
       ""},
      {"a DFSM of two rows in an image of one",
       [] {
         int32_t shape = PutDfsm(4, {{Move(1, 0), kNone, kNone}}) + 1;
         return ntShowTrans(0, shape, nullptr, 0, 0, TwoStatePartition());
       },
       "\n\n// DFSM  0   1   2\n//       z   9 256\n//       1\n//   0   0\n//"},
  };
  for (const Row& row : rows) {
    KitRun run = Run(row.body);
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_FALSE(run.result) << row.what;
    EXPECT_EQ(run.output, row.output) << row.what;
  }
}

}  // namespace
}  // namespace mox::testing
