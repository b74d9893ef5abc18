// The deterministic machine as the scanner generator's tests read it: the
// DFSM table oldest first, a simulator that runs it over a string of
// classes, the path-cover strings (a shortest string to each state, then
// each class after it), the token codes of actions with joined actions
// flattened, and the comparison of the three machines on those strings.
// Everything here runs inside a run's body.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/scanner_gen/ndfsm_tools.h"

namespace mox::testing {

// One DFSM entry: from, to, class, the action numbers of its action set.
struct DfsmEntry {
  int32_t from = 0;
  int32_t to = 0;
  int32_t cls = 0;
  std::vector<int32_t> actions;
};

inline std::vector<DfsmEntry> DfsmEntries() {
  std::vector<DfsmEntry> entries;
  __int__ index{kStackRecord}, from{kStackRecord}, to{kStackRecord}, cls{kStackRecord}, action{kStackRecord},
      below{kStackRecord};
  for (int32_t e = -1; e != 0 && fngetadetran(e, &index, &from, &to, &cls, &action, &below); e = below.value) {
    entries.insert(entries.begin(), DfsmEntry{from.value, to.value, cls.value, Members(action.value)});
  }
  return entries;
}

// "(from, to, class, {actions})".
inline std::string DfsmText(const DfsmEntry& e) {
  std::string text = "(" + std::to_string(e.from) + ", " + std::to_string(e.to) + ", " + std::to_string(e.cls) + ", {";
  for (size_t i = 0; i < e.actions.size(); ++i) text += (i ? ", " : "") + std::to_string(e.actions[i]);
  return text + "})";
}

inline std::vector<std::string> DfsmTexts(const std::vector<DfsmEntry>& entries) {
  std::vector<std::string> texts;
  for (const DfsmEntry& e : entries) texts.push_back(DfsmText(e));
  return texts;
}

// The token codes an action stands for: a token action's code, the codes
// of both parts of a joined action, nothing for other actions.
inline void FlatCodes(const trees* action, std::set<int32_t>* codes) {
  if (IsCode(action, code::kAc)) {
    FlatCodes(ChildOf(action, 2).get(), codes);
  } else if (IsCode(action, code::kLc)) {
    FlatCodes(ChildOf(action, 1).get(), codes);
    FlatCodes(ChildOf(action, 2).get(), codes);
  } else if (IsCode(action, code::kTr)) {
    codes->insert(TreeIntOf(action));
  }
}

inline std::set<int32_t> FlatTokenCodes(const std::set<int32_t>& actions, trees* list) {
  std::set<int32_t> codes;
  for (int32_t n : actions) {
    LocalTree entry;
    if (ntFindNumAct(n, &entry, Ref<trees>::Retain(list))) FlatCodes(entry.get(), &codes);
  }
  return codes;
}

// The DFSM from state 0, one move per state and class.
class DfsmSimulator {
 public:
  explicit DfsmSimulator(const std::vector<DfsmEntry>& entries) {
    for (const DfsmEntry& e : entries) moves_[{e.from, e.cls}] = &e - entries.data();
    entries_ = entries;
  }

  // The actions on the halt class after the string: none when the machine
  // stops on the way.
  std::set<int32_t> TokenEnds(const std::vector<int32_t>& classes, int32_t halt_class) const {
    int32_t state = 0;
    for (int32_t cls : classes) {
      const DfsmEntry* e = Move(state, cls);
      if (!e) return {};
      state = e->to;
    }
    const DfsmEntry* halt = Move(state, halt_class);
    return halt ? std::set<int32_t>(halt->actions.begin(), halt->actions.end()) : std::set<int32_t>{};
  }

  // A shortest class string to each state, breadth first from state 0, and
  // each of the k classes after it.
  std::vector<std::vector<int32_t>> PathCover(int32_t k) const {
    std::map<int32_t, std::vector<int32_t>> path{{0, {}}};
    std::deque<int32_t> work{0};
    std::vector<std::vector<int32_t>> strings;
    while (!work.empty()) {
      int32_t s = work.front();
      work.pop_front();
      strings.push_back(path[s]);
      for (int32_t x = 0; x < k; ++x) {
        std::vector<int32_t> longer = path[s];
        longer.push_back(x);
        strings.push_back(longer);
        const DfsmEntry* e = Move(s, x);
        if (e && path.emplace(e->to, longer).second) work.push_back(e->to);
      }
    }
    return strings;
  }

 private:
  const DfsmEntry* Move(int32_t state, int32_t cls) const {
    auto it = moves_.find({state, cls});
    return it == moves_.end() ? nullptr : &entries_[static_cast<size_t>(it->second)];
  }
  std::map<std::pair<int32_t, int32_t>, std::ptrdiff_t> moves_;
  std::vector<DfsmEntry> entries_;
};

// The strings on which two machines end different token codes, as
// "classes: before / after / dfsm" lines; empty when all three agree. The
// machine before removal reads its actions in its own list's catalogue.
inline std::vector<std::string> Disagreements(const NdfsmSimulator& before, const NdfsmSimulator& after,
                                              const DfsmSimulator& dfsm, int32_t k, int32_t halt_class,
                                              trees* before_list, trees* list) {
  std::vector<std::string> out;
  auto text = [](const std::set<int32_t>& codes) {
    std::string t = "{";
    for (int32_t c : codes) t += std::to_string(c) + " ";
    return t + "}";
  };
  for (const std::vector<int32_t>& s : dfsm.PathCover(k)) {
    std::set<int32_t> a = FlatTokenCodes(before.TokenEnds(s, halt_class), before_list);
    std::set<int32_t> b = FlatTokenCodes(after.TokenEnds(s, halt_class), list);
    std::set<int32_t> c = FlatTokenCodes(dfsm.TokenEnds(s, halt_class), list);
    if (a == b && b == c) continue;
    std::string line;
    for (int32_t x : s) line += std::to_string(x) + " ";
    out.push_back(line + ": " + text(a) + " / " + text(b) + " / " + text(c));
  }
  return out;
}

}  // namespace mox::testing
