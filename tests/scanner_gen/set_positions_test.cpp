// Positions in the set store's order, and the dumps of sets of sets and of
// the deterministic transition table on the debug channel.
#include "compiler/scanner_gen/set_positions.h"

#include <string>
#include <vector>

#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/trans_tables.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using scanner_gen::ntSeeDeTrans;
using scanner_gen::ntSeeSetSets;
using scanner_gen::ntSetEltInx;

using SetPositions = KitTest;

// Each row builds its set inside a run, walks it in store order and then asks ntSetEltInx for one
// element. The position must equal the index in that walk, counted from 0, or -1 when the element
// is absent, as 0 is from the empty set.
TEST_F(SetPositions, APositionIsTheIndexInTheStoresOrder) {
  struct Row {
    const char* what;
    std::vector<int32_t> set;
    int32_t element;
    int32_t position;
  };
  const Row rows[] = {
      {"absent", {9, 5, 2}, 7, -1},
      {"the largest is first", {2, 9, 5}, 9, 0},
      {"the middle", {2, 9, 5}, 5, 1},
      {"the smallest is last", {2, 9, 5}, 2, 2},
      {"the empty set", {}, 0, -1},
      {"0 comes last", {0, 9, 5}, 0, 2},
      {"a negative element before larger ones", {300, 299, -4}, -4, 0},
      {"the rest after a negative element", {300, 299, -4}, 300, 1},
      {"a negated large id", {5000000, -2, 8388607}, -2, 0},
      {"its negation is another element", {300, -300}, 300, 1},
  };
  for (const Row& row : rows) {
    LocalInt position;
    std::vector<int32_t> order;
    KitRun run = Run([&] {
      // No row expects -7, so the -1 of an absent element must have been stored by the call and
      // cannot be a leftover.
      position.value = -7;
      int32_t s = SetOf(row.set);
      LocalInt e;
      // fnsetelem returns false once k is past the last element, which ends the walk; the empty
      // set leaves the order empty.
      for (int32_t k = 0; fnsetelem(k, s, &e); ++k) order.push_back(e.value);
      return ntSetEltInx(row.element, s, &position);
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(position.value, row.position) << row.what;
    EXPECT_EQ(run.nt_depth, 0);
    // Descending by the low 24 bits compared unsigned, so negative elements
    // come first: the order the positions rely on.
    auto key = [](int32_t e) { return static_cast<uint32_t>(e) & 0xFFFFFFu; };
    // -4 has the low 24 bits 0xFFFFFC, or 16777212, and so stands before 300 and 299. The strict
    // comparison also rules out an element listed twice, and starting at 1 leaves sets of fewer
    // than two elements without a comparison.
    for (size_t i = 1; i < order.size(); ++i) {
      EXPECT_GT(key(order[i - 1]), key(order[i])) << row.what << ": " << order[i - 1] << " before " << order[i];
    }
  }
}

TEST_F(SetPositions, ASetOfSetsIsDumpedMemberByMember) {
  struct Row {
    const char* what;
    int32_t letter;
    bool empty;
  };
  for (const Row& row : {Row{"the empty set", 'A', true}, Row{"a partition", 'C', false}}) {
    // 0 is the id of the empty set, so that row passes it on unchanged.
    int32_t s = 0;
    std::vector<int32_t> blocks;
    int32_t after = -1;
    int32_t noisy = -1;
    KitRun run = Run([&] {
      if (!row.empty) s = PartitionOf({{0, 1, 2}, {97}, {256}});
      blocks = Blocks(s);
      // Tracing is off and NoisyScan on before the call; the checks after the run show that the
      // dump is written even so, that Debugging stays 0 and that NoisyScan ends at 0.
      Debugging = 0;
      NoisyScan = 1;
      bool ok = ntSeeSetSets(row.letter, s);
      after = Debugging;
      noisy = NoisyScan;
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_TRUE(run.result);
    std::string l(1, static_cast<char>(row.letter));
    std::string expected;
    if (row.empty) {
      expected = " " + l + ": 0{} =" + l + " ";
    } else {
      // The dump of s shows the negated block first; the member lines its id.
      expected = " " + l + ":";
      // The minus sign is added here because blocks[0] holds the id without it; negated, the id
      // sorts ahead of the others in the store's order.
      expected += " " + std::to_string(s) + "{-" + std::to_string(blocks[0]);
      for (size_t k = 1; k < blocks.size(); ++k) expected += " " + std::to_string(blocks[k]);
      expected += "}";
      const char* members[] = {"{2 1 0}", "{97}", "{256}"};
      for (size_t k = 0; k < blocks.size(); ++k) {
        expected += "\n " + std::to_string(k) + ": " + std::to_string(blocks[k]) + members[k];
      }
      expected += " =" + l + " ";
    }
    EXPECT_EQ(run.debug, expected) << row.what;
    EXPECT_EQ(after, 0) << row.what << ": tracing stays off";
    EXPECT_EQ(noisy, 0) << row.what;
  }
}

TEST_F(SetPositions, TheDfsmDumpRunsOnlyForNumbersUpTo0) {
  for (int32_t n : {1, 4, 0, -3}) {
    int32_t after = -1;
    KitRun run = Run([&] {
      NewTransTables();
      // These become entries 1 to 3, so with entry 2 deleted the dump should go from 3 straight to
      // 1 and stop at 0.
      fnnotherdetran(0, 1, 2, 0);
      fnnotherdetran(1, 2, 3, 5);
      fnnotherdetran(2, 0, 1, 0);
      fnfixadetran(2, -1, 0, 0, 0);  // deleted: the dump skips it
      // The dump is recognised by its traced getadetran calls, so tracing must be on during it.
      // The level is copied to after before it is set back to 0.
      Debugging = 1;
      bool ok = ntSeeDeTrans(n);
      after = Debugging;
      Debugging = 0;
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_TRUE(run.result) << n;
    EXPECT_EQ(after, 1) << n << ": the trace level comes back";
    std::string entry = "+SeeDeTrans " + std::to_string(n);
    if (n > 0) {
      EXPECT_EQ(run.debug.find("getadetran"), std::string::npos) << n << ": nothing dumped\n" << run.debug;
      EXPECT_NE(run.debug.find("-SeeDeTrans"), std::string::npos) << run.debug;
      continue;
    }
    std::vector<std::string> lines = Lines(run.debug);
    // After the entry trace: n, then the live entries newest first, the
    // last read past the first entry, then the exit trace.
    std::vector<std::string> reads;
    for (const std::string& line : lines) {
      // Cutting after the closing parenthesis keeps the call and its entry number, so the rest of
      // the traced line does not matter.
      if (line.starts_with("*getadetran(")) reads.push_back(line.substr(0, line.find(')') + 1));
    }
    EXPECT_EQ(reads, (std::vector<std::string>{"*getadetran(3)", "*getadetran(1)", "*getadetran(0)"})) << run.debug;
    // For n = -3 this wants "-3" on a line of its own directly before the read of entry 3, an
    // order the list of reads cannot show.
    EXPECT_NE(run.debug.find("\n" + std::to_string(n) + "\n*getadetran(3)"), std::string::npos) << run.debug;
    EXPECT_NE(run.debug.find("-SeeDeTrans"), std::string::npos) << "traced on the way out\n" << run.debug;
  }
}

}  // namespace
}  // namespace mox::testing
