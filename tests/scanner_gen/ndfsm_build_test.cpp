// Building the nondeterministic machine from definition lists written in
// the tree notation, in the shapes the front end gives them: the refined
// partition and its classes, the NDFSM table in order, the token list, the
// log letters, progress, and the failures that end the compile.
#include "compiler/scanner_gen/ndfsm_build.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "compiler/scanner_gen/tranlist/set_numbers.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/system/clock.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/ndfsm_tools.h"

namespace mox::testing {
namespace {

// What a walk gave.
struct Walked {
  bool ok = false;
  int32_t halt_class = -1;
  int32_t partition = 0;
  std::vector<std::vector<int32_t>> blocks;  // in class order
  std::vector<NdfsmEntry> entries;
  int32_t action_number = -1;
  std::string action_entry;
  std::string token_list;
  int32_t first_rule = -1;
  std::string list_after;  // the definition list, its catalogue filled
  int32_t max_depth = -1;  // the deepest nonterminal nesting of the walk
};

// The characters that no small set has claimed at the start: 1 to 255
// but 8 to 13 and 32.
std::vector<int32_t> NonBlank() {
  std::vector<int32_t> chars;
  for (int32_t c = 1; c <= 255; ++c) {
    if ((c < 8 || c > 13) && c != 32) chars.push_back(c);
  }
  return chars;
}

// "{97-99, 120}" for a block, "rest" for the remainder (class 0).
std::string PartitionText(const std::vector<std::vector<int32_t>>& blocks) {
  std::string text;
  for (size_t k = 0; k < blocks.size(); ++k) {
    if (k > 0) text += " | ";
    if (k == 0) {
      text += "rest";
      continue;
    }
    text += "{";
    const std::vector<int32_t>& b = blocks[k];
    for (size_t i = 0; i < b.size();) {
      size_t j = i;
      while (j + 1 < b.size() && b[j + 1] == b[j] + 1) ++j;
      text += (i ? ", " : "") + std::to_string(b[i]) + (j > i ? "-" + std::to_string(b[j]) : "");
      i = j + 1;
    }
    text += "}";
  }
  return text;
}

class Ndfsm : public KitTest {
 protected:
  void SetUp() override {
    host::UseVirtualClock({2026, 12, 27, 0, 20, 0, 0, 0});
    KitTest::SetUp();
    {
      std::lock_guard<std::mutex> lock(status_mu_);
      status_lines_.clear();
    }
    InstallStatusHooks({.status_msg = &RecordStatus});
  }
  void TearDown() override {
    InstallStatusHooks({});
    KitTest::TearDown();
    host::UseRealClock();
  }

  // Inside a run: the one-character sets first, then the list, empty
  // tables and the walk from the list's head with the initial sets.
  static Walked WalkList(const std::string& list_text, int32_t mode = 0) {
    ntPreLoSetNums();
    return WalkTree(ReadTree(list_text), mode);
  }
  static Walked WalkTree(Ref<trees> list, int32_t mode = 0) {
    Walked w;
    NewTransTables();
    int32_t partition = SetOf({SetOf({0}), SetOf({32}), SetOf({256})});
    LocalInt halt, final_partition, number, first_rule;
    LocalTree entry, tokens;
    int32_t depth_before = NtMaxDepth;
    w.ok = scanner_gen::ntscannerform(mode, 1, list.Share(), SetOf(NonBlank()), partition, &halt, &final_partition,
                                      &entry, &number, &tokens, &first_rule, list.Share());
    w.max_depth = NtMaxDepth - depth_before;
    w.halt_class = halt.value;
    w.partition = final_partition.value;
    w.blocks = ClassBlocks(final_partition.value);
    w.entries = NdfsmEntries();
    w.action_number = number.value;
    w.action_entry = TreeText(entry.get());
    w.token_list = TreeText(tokens.get());
    w.first_rule = first_rule.value;
    w.list_after = TreeText(list.get());
    return w;
  }

  static std::vector<std::string> StatusLines() {
    std::lock_guard<std::mutex> lock(status_mu_);
    return status_lines_;
  }

 private:
  // Each line shown moves the clock on past the status line's interval,
  // so that every progress line is shown.
  static void RecordStatus(Ref<Str> text) {
    std::lock_guard<std::mutex> lock(status_mu_);
    status_lines_.emplace_back(text ? std::string(text->Chars(), static_cast<size_t>(text->Length())) : "");
    host::AdvanceVirtualClock(1000);
  }
  static inline std::mutex status_mu_;
  static inline std::vector<std::string> status_lines_;
};

TEST_F(Ndfsm, EdgeCasesOfTheWalk) {
  struct Row {
    const char* what;
    std::string list;
    const char* partition;
    int32_t halt_class;
    std::vector<std::string> entries;
    const char* token_list;
    std::vector<std::string> log;  // the debug text holds these, in order
    int32_t rest_size = 248;  // characters in class 0
  };
  const Row rows[] = {
      {"an empty chain", "lx(-, -)", "rest | {256} | {32} | {0}", 1, {"(0, 0, {0}, 1)"}, "-", {"TM0+0=1; "}},
      {"an empty move", "lx(tr(-, 1, 2, -, -), -)", "rest | {256} | {32} | {0}", 1,
       {"(0, 0, {0}, 1)", "(1, 2, {}, 0)"}, "-", {}},
      {"63 characters claim theirs", "lx(tr(-, -, 1, {" + [] {
         std::string s;
         for (int c = 64; c <= 126; ++c) s += (c > 64 ? ", " : "") + std::to_string(c);
         return s;
       }() + "}, -), -)",
       "rest | {64-126} | {256} | {32} | {0}", 2, {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)"}, "-", {}, 248 - 63},
      // Class 0 holds the characters of no other block, here 1 to 63 among
      // them: a large set takes it only when it holds all of them.
      {"64 characters keep them but leave class 0 to the others", "lx(tr(-, -, 1, {" + [] {
         std::string s;
         for (int c = 64; c <= 127; ++c) s += (c > 64 ? ", " : "") + std::to_string(c);
         return s;
       }() + "}, -), -)",
       "rest | {64-127} | {256} | {32} | {0}", 2, {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)"}, "-", {}},
      {"a large set holding every character of class 0 takes it", "lx(tr(-, -, 1, {" + [] {
         std::string s;
         for (int c = 1; c <= 255; ++c) {
           if ((c < 9 || c > 13) && c != 32) s += (c > 1 ? ", " : "") + std::to_string(c);
         }
         return s;
       }() + "}, -), -)",
       "rest | {1-8, 14-31, 33-255} | {256} | {32} | {0}", 2, {"(0, 0, {0}, 1)", "(0, 1, {0, 1}, 0)"}, "-", {}},
      {"a large set missing one character of class 0 leaves it", "lx(tr(-, -, 1, {" + [] {
         std::string s;
         for (int c = 1; c <= 254; ++c) {
           if ((c < 9 || c > 13) && c != 32) s += (c > 1 ? ", " : "") + std::to_string(c);
         }
         return s;
       }() + "}, -), -)",
       "rest | {1-8, 14-31, 33-254} | {256} | {32} | {0}", 2, {"(0, 0, {0}, 1)", "(0, 1, {1}, 0)"}, "-", {}},
      {"a partial overlap splits a block, characters in no block form one",
       "lx(tr(tr(-, -, 2, {97, 98}, -), -, 1, {98, 99}, -), -)", "rest | {256} | {99} | {98} | {97} | {32} | {0}", 1,
       {"(0, 0, {0}, 1)", "(0, 2, {3, 4}, 0)", "(0, 1, {2, 3}, 0)"}, "-", {}, 248 - 3},
      {"a token entry of neither kind", "lx(tk[tk[2](-)](-, 3, -), -)", "rest | {256} | {32} | {0}", 1,
       {"(0, 0, {0}, 1)"}, "-", {"?3/0 "}},
      {"token ends take the final halt class, before and after a refining transition",
       "lx(tk[tk[3](-)](tr(tk[tk[2](-)](-, 3, no[\"X\"]), -, 4, {120, 121}, -), 5, no[\"Y\"]), -)",
       "rest | {120-121} | {256} | {32} | {0}", 2, {"(0, 0, {0}, 1)", "(3, 0, {2}, 2)", "(0, 4, {1}, 0)", "(5, 0, {2}, 3)"},
       "tk[tk[3](-)](tk[tk[2](-)](-, 3, no[\"X\"]), 5, no[\"Y\"])", {"t3/2 ", "t5/3 "}, 248 - 2},
      {"a quoted token of a parser rule", "lx(tk[tk[40](-)](-, 2, st[40]), -)", "rest | {256} | {32} | {0}", 1,
       {"(0, 0, {0}, 1)", "(2, 0, {1}, 2)"}, "-", {"s2/40 "}},
      {"equal transition actions share a number", "lx(tr(tr(-, -, 1, {97}, ot[7](-)), 1, 2, {98}, ot[7](-)), -)",
       "rest | {256} | {98} | {97} | {32} | {0}", 1, {"(0, 0, {0}, 1)", "(0, 1, {3}, 2)", "(1, 2, {2}, 2)"}, "-", {},
       248 - 2},
      {"rule definitions and calls add nothing", "lx(nc[33](nt[33](nt[36](-, -), -), nt[36]), -)",
       "rest | {256} | {32} | {0}", 1, {"(0, 0, {0}, 1)"}, "-", {}},
  };
  for (const Row& row : rows) {
    Walked w;
    KitRun run = Run([&] {
      w = WalkList(row.list);
      return w.ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    EXPECT_EQ(PartitionText(w.blocks), row.partition) << row.what;
    EXPECT_EQ(w.halt_class, row.halt_class) << row.what;
    EXPECT_EQ(EntryTexts(w.entries), row.entries) << row.what;
    EXPECT_EQ(w.token_list, row.token_list) << row.what;
    size_t at = 0;
    for (const std::string& item : row.log) {
      at = run.debug.find(item, at);
      EXPECT_NE(at, std::string::npos) << row.what << ": " << item << " in\n" << run.debug;
    }
    ASSERT_FALSE(w.blocks.empty());
    EXPECT_EQ(static_cast<int32_t>(w.blocks[0].size()), row.rest_size) << row.what;
    EXPECT_EQ(run.nt_depth, 0) << row.what;
  }
}

// ignore " " and "" with the scanner rule X -> "x": the list the front end
// writes for it (token 2, accept state 3), by hand.
constexpr const char* kIgnoreGrammar =
    "lx(tk[tk[2](-)](tr[2](tr[2](tr(tr(tr(tr(-, -, 1, {32}, -), 1, -, -, -), -, 2, {0}, -), 2, -, -, -),"
    " -, 4, {120}, -), 4, 3, -, -), 3, no[\"X\"]), -)";

TEST_F(Ndfsm, TheIgnoreGrammarWorkedByHand) {
  Walked w;
  std::set<int32_t> x_tokens, blank_tokens, xx_tokens;
  KitRun run = Run([&] {
    w = WalkList(kIgnoreGrammar);
    NdfsmSimulator machine(w.entries);
    Ref<trees> list = ReadTree(w.list_after);
    x_tokens = TokenCodes(machine.TokenEnds(ClassesOfText("x", w.partition), w.halt_class), list.get());
    blank_tokens = TokenCodes(machine.TokenEnds(ClassesOfText(" ", w.partition), w.halt_class), list.get());
    xx_tokens = TokenCodes(machine.TokenEnds(ClassesOfText("xx", w.partition), w.halt_class), list.get());
    return w.ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(PartitionText(w.blocks), "rest | {256} | {120} | {32} | {0}");
  EXPECT_EQ(w.halt_class, 1);
  EXPECT_EQ(EntryTexts(w.entries),
            (std::vector<std::string>{"(0, 0, {0}, 1)", "(0, 1, {3}, 0)", "(1, 0, {}, 0)", "(0, 2, {4}, 0)",
                                      "(2, 0, {}, 0)", "(0, 4, {2}, 0)", "(4, 3, {}, 0)", "(3, 0, {1}, 2)"}));
  EXPECT_EQ(w.action_number, 2);
  EXPECT_EQ(w.action_entry, "ac[2](ac[1](-, tr[1](-)), tr[2](-))");
  EXPECT_EQ(w.token_list, "tk[tk[2](-)](-, 3, no[\"X\"])");
  EXPECT_EQ(w.first_rule, 0);
  EXPECT_TRUE(w.list_after.ends_with(", ac[2](ac[1](-, tr[1](-)), tr[2](-)))")) << w.list_after;
  EXPECT_NE(run.debug.find("t3/2 "), std::string::npos) << run.debug;
  EXPECT_EQ(x_tokens, std::set<int32_t>{2});
  EXPECT_EQ(blank_tokens, std::set<int32_t>{});
  EXPECT_EQ(xx_tokens, std::set<int32_t>{});
}

// A scanner rule as the front end lists it, newest entry first: the
// characters from state 0 to a state of its own, the empty move into the
// accept state, the accept mark; in front of the chain given.
std::string Rule(int32_t token, int32_t accept, const std::string& chars, const std::string& name,
                 const std::string& older) {
  std::string t = std::to_string(token);
  return "tk[tk[" + t + "](-)](tr[" + t + "](tr(" + older + ", -, " + std::to_string(accept + 1) + ", " + chars +
         ", -), " + std::to_string(accept + 1) + ", " + std::to_string(accept) + ", -, -), " + std::to_string(accept) +
         ", no[\"" + name + "\"])";
}

std::string Range(int32_t first, int32_t last) {
  std::string s = "{";
  for (int32_t c = first; c <= last; ++c) s += (c > first ? ", " : "") + std::to_string(c);
  return s + "}";
}

// Blocks whose halves sort behind the next block: without starting the
// walk again after a split, 'b' would lie in two blocks.
TEST_F(Ndfsm, OverlappingRulesPutEachCharacterInOneBlock) {
  struct Row {
    const char* what;
    std::string list;
    char last;  // the characters 'a' to last are in the rules' sets
    std::vector<std::pair<std::string, std::set<int32_t>>> tokens;  // a text and the token codes it can end
  };
  const Row rows[] = {
      {"A b..p, C p..q, B a..b",
       "lx(" + Rule(4, 5, Range('a', 'b'), "B", Rule(3, 3, Range('p', 'q'), "C", Rule(2, 1, Range('b', 'p'), "A", "-"))) +
           ", -)",
       'q',
       {{"a", {4}}, {"b", {2, 4}}, {"c", {2}}, {"p", {2, 3}}, {"q", {3}}, {"r", {}}, {"ab", {}}}},
      {"nested and crossing ranges",
       "lx(" +
           Rule(5, 7, Range('c', 'x'), "D",
                Rule(4, 5, Range('a', 'e'), "B", Rule(3, 3, Range('d', 'f'), "C", Rule(2, 1, Range('b', 'y'), "A", "-")))) +
           ", -)",
       'y',
       {{"a", {4}}, {"b", {2, 4}}, {"c", {2, 4, 5}}, {"d", {2, 3, 4, 5}}, {"f", {2, 3, 5}}, {"y", {2}}, {"z", {}}}},
  };
  for (const Row& row : rows) {
    Walked w;
    std::vector<std::pair<std::string, std::set<int32_t>>> found;
    KitRun run = Run([&] {
      w = WalkList(row.list);
      NdfsmSimulator machine(w.entries);
      Ref<trees> list = ReadTree(w.list_after);
      for (const auto& [text, codes] : row.tokens) {
        found.emplace_back(
            text, TokenCodes(machine.TokenEnds(ClassesOfText(text, w.partition), w.halt_class), list.get()));
      }
      return w.ok;
    });
    ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.what;
    for (int32_t c = 0; c <= 256; ++c) {
      int32_t holders = 0;
      for (size_t k = 1; k < w.blocks.size(); ++k) {
        for (int32_t m : w.blocks[k]) holders += m == c;
      }
      EXPECT_LE(holders, 1) << row.what << ": character " << c << " in " << PartitionText(w.blocks);
      if (c >= 'a' && c <= row.last) {
        EXPECT_EQ(holders, 1) << row.what << ": character " << c;
      }
    }
    EXPECT_EQ(found, row.tokens) << row.what;
  }
}

// Small sets that claim every non-blank character: class 0 is the empty
// sentinel block {257}, no transition takes it, and empty moves stay empty.
TEST_F(Ndfsm, ClassZeroStaysEmptyWhenEveryCharacterIsClaimed) {
  std::vector<int32_t> chars = NonBlank();
  std::string list = "-";
  for (size_t from = 0; from < chars.size(); from += 60) {
    std::string set = "{";
    for (size_t i = from; i < chars.size() && i < from + 60; ++i) set += (i > from ? ", " : "") + std::to_string(chars[i]);
    list = "tr(tr(" + list + ", 1, -, -, -), -, 1, " + set + "}, -)";
  }
  Walked w;
  int32_t sentinel = 0;
  KitRun run = Run([&] {
    w = WalkList("lx(" + list + ", -)");
    sentinel = SetOf({257});
    return w.ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  ASSERT_FALSE(w.blocks.empty());
  EXPECT_EQ(w.blocks[0], std::vector<int32_t>{257});
  EXPECT_EQ(Blocks(w.partition)[0], sentinel);
  EXPECT_EQ(w.halt_class, 6);
  ASSERT_EQ(w.entries.size(), 11u);
  EXPECT_EQ(EntryText(w.entries[0]), "(0, 0, {0}, 1)");
  for (size_t i = 1; i < w.entries.size(); ++i) {
    const NdfsmEntry& e = w.entries[i];
    if (e.from == 1) {
      EXPECT_EQ(e.classes, std::vector<int32_t>{}) << "an empty move";
    } else {
      EXPECT_EQ(e.classes.size(), 1u) << EntryText(e);
      for (int32_t c : e.classes) EXPECT_NE(c, 0) << EntryText(e);
    }
  }
  for (size_t k = 0; k < w.blocks.size(); ++k) EXPECT_FALSE(w.blocks[k].empty()) << "class " << k;
}

// 30,000 entries, most of them rule definitions and calls, with a
// transition and a token every 40: one nonterminal level for the walk, and
// progress every 1024 levels and every 128 transition levels.
TEST_F(Ndfsm, ALongChainIsWalkedInALoop) {
  constexpr int32_t kEntries = 30000;
  Walked w;
  KitRun run = Run([&] {
    ntPreLoSetNums();
    Ref<trees> chain;
    for (int32_t i = 0; i < kEntries; ++i) {
      Ref<trees> entry;
      if (i % 40 == 0) {
        entry = ReadTree("tr(-, -, " + std::to_string(i / 40 + 1) + ", {" + std::to_string(33 + i / 40 % 90) + "}, -)");
      } else if (i % 40 == 1) {
        entry = ReadTree("tk[tk[2](-)](-, " + std::to_string(i / 40 + 1) + ", no[\"T\"])");
      } else {
        entry = ReadTree(i % 2 ? "nt[45](-, -)" : "nc[45](-, nt[48])");
      }
      PutSubTree(entry.get(), 1, std::move(chain));
      chain = std::move(entry);
    }
    w = WalkTree(BuildNode(code::kLx, nullptr, std::move(chain), nullptr));
    return w.ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_LT(w.max_depth, 12);
  EXPECT_EQ(w.entries.size(), 1u + 2 * kEntries / 40);
  EXPECT_EQ(w.first_rule, 45);
  EXPECT_EQ(w.action_number, 2);
  // Down the chain with negated depths, the chain's end at depth 30,752
  // (one level for the head, two per transition), and back up in reverse.
  std::vector<std::string> lines = StatusLines();
  ASSERT_EQ(lines.size() % 2, 1u);
  size_t middle = lines.size() / 2;
  EXPECT_EQ(lines[middle], "Scanner info 30752  ");
  EXPECT_EQ(lines.front(), "Scanner info -1024  ");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Scanner info -4224  "), lines.end()) << "a transition level";
  for (size_t i = 0; i < middle; ++i) {
    EXPECT_EQ("Scanner info -" + lines[lines.size() - 1 - i].substr(13), lines[i]);
  }
}

// ntscannertrans from a transition entry: the entry and the rest of its
// chain, as the walk from the list's head gives them.
TEST_F(Ndfsm, ATransitionEntryWalksTheRestOfItsChain) {
  bool ok = false;
  std::vector<NdfsmEntry> entries;
  std::string tokens_text;
  int32_t halt_class = -1;
  KitRun run = Run([&] {
    ntPreLoSetNums();
    Ref<trees> list = ReadTree("lx(tr(tk[tk[2](-)](-, 3, no[\"X\"]), -, 4, {120}, -), -)");
    NewTransTables();
    LocalInt halt, final_partition, number, first_rule;
    LocalTree entry, tokens;
    ok = scanner_gen::ntscannertrans(0, 2, list.Share(), SetOf(NonBlank()), SetOf({1, 32, 256}), &halt,
                                     &final_partition, &entry, &number, &tokens, &first_rule,
                                     ChildOf(list.get(), 1));
    entries = NdfsmEntries();
    tokens_text = TreeText(tokens.get());
    halt_class = halt.value;
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(ok);
  EXPECT_EQ(halt_class, 1);
  EXPECT_EQ(EntryTexts(entries), (std::vector<std::string>{"(0, 0, {0}, 1)", "(3, 0, {1}, 2)", "(0, 4, {2}, 0)"}));
  EXPECT_EQ(tokens_text, "tk[tk[2](-)](-, 3, no[\"X\"])");
}

// The debug mode ((mode - 25) & 0x19 = 0) shows progress at every
// transition, on the way down and back; otherwise only the chain's end
// shows at this depth. Both trace switches are off afterwards.
TEST_F(Ndfsm, TheDebugModeShowsEveryTransition) {
  struct Row {
    int32_t mode;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> every = {"Scanner info -3  ", "Scanner info -5  ", "Scanner info 6  ",
                                          "Scanner info 5  ", "Scanner info 3  "};
  const std::vector<std::string> end_only = {"Scanner info 6  "};
  const Row rows[] = {{25, every}, {27, every}, {29, every}, {31, every}, {57, every}, {0, end_only},
                      {24, end_only}, {26, end_only}, {28, end_only}, {30, end_only}, {9, end_only}};
  for (const Row& row : rows) {
    size_t from = StatusLines().size();
    Walked w;
    int32_t after = -1;
    KitRun run = Run([&] {
      w = WalkList("lx(tr(tr(-, 1, 2, -, -), -, 1, {97}, -), -)", row.mode);
      after = Debugging + NoisyScan;
      return w.ok;
    });
    ASSERT_TRUE(run.returned) << row.mode << ": " << run.abort_message;
    EXPECT_TRUE(run.result) << row.mode;
    std::vector<std::string> lines = StatusLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()), row.lines)
        << "mode " << row.mode;
    EXPECT_EQ(after, 0) << "mode " << row.mode;
    EXPECT_EQ(EntryTexts(w.entries), (std::vector<std::string>{"(0, 0, {0}, 1)", "(1, 2, {}, 0)", "(0, 1, {2}, 0)"}))
        << "mode " << row.mode;
  }
}

// An entry of another kind is an internal failure; a failure after a
// transition was read, there or further down the chain, is error 1 of the
// innermost transition above it; without one the walk answers false.
TEST_F(Ndfsm, BadListsEndTheCompile) {
  struct Row {
    const char* what;
    const char* list;
    bool tables;        // the transition tables made
    const char* abort;  // the abort message holds it ("": no abort)
    bool oops;          // the output ends with the error 1 line
  };
  const Row rows[] = {
      {"an entry of another kind", "lx(ca(-), -)", true, "OopsFail !12", false},
      {"another kind below a transition", "lx(tr(ca(-), -, 1, {97}, -), -)", true, "OopsFail !12", false},
      {"a characters leaf that is no set", "lx(tr(-, -, 1, 'a', -), -)", true, "Oops, scannertran failed...", true},
      {"a failing append below a transition", "lx(nt[30](tr(nc[30](-, -), -, 1, {97}, -), -), -)", false,
       "Oops, scannertran failed...", true},
      {"a failing append with no transition above", "lx(nt[30](-, -), -)", false, "", false},
  };
  for (const Row& row : rows) {
    bool result = true;
    alerts_shown.clear();  // the runner reports the first alert
    KitRun run = Run([&] {
      ntPreLoSetNums();
      Ref<trees> list = ReadTree(row.list);
      if (row.tables) NewTransTables();
      LocalInt halt, final_partition, number, first_rule;
      LocalTree entry, tokens;
      result = scanner_gen::ntscannerform(0, 1, list.Share(), SetOf(NonBlank()), SetOf({1, 32, 256}), &halt,
                                          &final_partition, &entry, &number, &tokens, &first_rule, list.Share());
      return result;
    });
    if (*row.abort == 0) {
      ASSERT_TRUE(run.returned) << row.what << ": " << run.abort_message;
      EXPECT_FALSE(result) << row.what;
      continue;
    }
    EXPECT_FALSE(run.returned) << row.what;
    EXPECT_NE(run.abort_message.find(row.abort), std::string::npos) << row.what << ": " << run.abort_message;
    EXPECT_EQ(run.output.ends_with("\nOops, scannertran failed...\n") ||
                  run.output.ends_with("\nOops, scannertran failed..."),
              row.oops)
        << row.what << ":\n" << run.output;
  }
}

}  // namespace
}  // namespace mox::testing
