// The front end reads small rules from a scanner section, and each token of
// its list must end exactly the strings that the rule's textbook list ends
// (tests/scanner_gen/rule_lists.h, every group in states of its own). The
// shapes differ (the front end numbers the accept state first, shares a
// group's states where no loop passes them, writes every empty move and the
// token number on each move), so they are compared as machines.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiler/frontend/token_codes.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/frontend/goal_harness.h"
#include "tests/scanner_gen/rule_lists.h"

namespace mox::testing {
namespace {

// A definition list as a machine from state 0: its moves and, per token
// number, the accept states.
class ListMachine {
 public:
  explicit ListMachine(const trees* list) {
    for (Ref<trees> e = ChildOf(list, 1); e; e = ChildOf(e.get(), 1)) {
      if (IsCode(e.get(), code::kTr)) {
        Move m{TreeIntOf(ChildOf(e.get(), 2).get()), TreeIntOf(ChildOf(e.get(), 3).get()), {}};
        int32_t set = TreeIntOf(ChildOf(e.get(), 4).get());
        LocalInt element;
        for (int32_t n = 0; set > 0 && fnsetelem(n, set, &element); ++n) m.chars.insert(element.value);
        moves_.push_back(m);
      } else if (IsCode(e.get(), code::kTk)) {
        accepts_[TreeIntOf(DecorationOf(DecorationOf(e.get()).get()).get())].insert(TreeIntOf(ChildOf(e.get(), 2).get()));
      }
    }
  }

  // The strings of the words that the token ends.
  std::set<std::string> Ends(int32_t token, const std::vector<std::string>& words) const {
    std::set<std::string> ended;
    for (const std::string& w : words) {
      std::set<int32_t> states = Closure({0});
      for (char c : w) states = Closure(Step(states, static_cast<unsigned char>(c)));
      for (int32_t s : states) {
        if (accepts_.count(token) && accepts_.at(token).count(s)) ended.insert(w);
      }
    }
    return ended;
  }

 private:
  struct Move {
    int32_t from, to;
    std::set<int32_t> chars;  // empty: an empty move
  };
  std::set<int32_t> Closure(std::set<int32_t> states) const {
    for (bool grew = true; grew;) {
      grew = false;
      for (const Move& m : moves_) {
        if (m.chars.empty() && states.count(m.from) && states.insert(m.to).second) grew = true;
      }
    }
    return states;
  }
  std::set<int32_t> Step(const std::set<int32_t>& states, int32_t c) const {
    std::set<int32_t> next;
    for (const Move& m : moves_) {
      if (states.count(m.from) && m.chars.count(c)) next.insert(m.to);
    }
    return next;
  }
  std::vector<Move> moves_;
  std::map<int32_t, std::set<int32_t>> accepts_;
};

// Every word over "a" and "b" of at most four letters.
std::vector<std::string> Words() {
  std::vector<std::string> words{""};
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() < 4) {
      words.push_back(words[i] + "a");
      words.push_back(words[i] + "b");
    }
  }
  return words;
}

class ScannerRuleLists : public GoalTest {
 protected:
  // The rules as one scanner section; rules whose token ends other strings
  // than the rule's textbook list are added to faults.
  void Compare(const std::vector<RxRef>& rules, std::vector<std::string>& faults) {
    std::string section;
    for (size_t i = 0; i < rules.size(); ++i) {
      section += "R" + std::to_string(i) + " -> " + RxSection(*rules[i]) + " ;\n";
    }
    size_t compared = 0;
    KitRun run = RunFragment("mox G:\nscanner\n" + section + "end G.\n", [&](GoalFrame& nt, GoalState& g) {
      if (!(GoalDeclarations(nt, g) && ScannerSection(nt, g) && MatchToken(tok::kEndWord))) return false;
      ListMachine front_end(g.definitions.get());
      std::vector<std::string> words = Words();
      for (size_t i = 0; i < rules.size(); ++i) {
        Ref<trees> textbook = ReadTree(RuleList().Token(2, "R", *rules[i]).Text());
        if (front_end.Ends(static_cast<int32_t>(i) + 2, words) != ListMachine(textbook.get()).Ends(2, words)) {
          faults.push_back(RxSection(*rules[i]));
        }
        ++compared;
      }
      return true;
    });
    ASSERT_TRUE(run.result) << run.abort_message;
    EXPECT_EQ(compared, rules.size());
  }
};

// Every rule of up to two operators, in batches (each rule traces the whole
// list, so one long section costs the square of its length). Empty
// alternatives stand first, last and alone in every group.
TEST_F(ScannerRuleLists, TheFrontEndsListEndsWhatTheTextbookListEnds) {
  std::vector<RxRef> rules;
  for (int32_t n = 0; n <= 2; ++n) {
    for (RxRef& r : RulesOf(n)) rules.push_back(std::move(r));
  }
  constexpr size_t kBatch = 40;
  std::vector<std::string> faults;
  for (size_t from = 0; from < rules.size(); from += kBatch) {
    std::vector<RxRef> batch(rules.begin() + from, rules.begin() + std::min(rules.size(), from + kBatch));
    Compare(batch, faults);
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace mox::testing
