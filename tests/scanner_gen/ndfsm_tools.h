// The nondeterministic machine as the scanner generator's tests read it:
// the NDFSM table as a list of entries in the order they were appended,
// the classes of characters under a final partition, and a simulator that
// runs the machine as a set of states over a string of classes and tells
// which token actions can end it. Everything here runs inside a run's body.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/trans_tables.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {

// The members of a set, ascending.
inline std::vector<int32_t> Members(int32_t set) {
  std::vector<int32_t> out;
  __int__ box{kStackRecord};
  for (int32_t k = 0; fnsetelem(k, set, &box); ++k) out.insert(out.begin(), box.value);
  return out;
}

// One live NDFSM entry: from, to, its classes ascending, action number.
struct NdfsmEntry {
  int32_t from = 0;
  int32_t to = 0;
  std::vector<int32_t> classes;
  int32_t action = 0;
};

// "(from, to, {classes}, action)".
inline std::string EntryText(const NdfsmEntry& e) {
  std::string text = "(" + std::to_string(e.from) + ", " + std::to_string(e.to) + ", {";
  for (size_t i = 0; i < e.classes.size(); ++i) text += (i ? ", " : "") + std::to_string(e.classes[i]);
  return text + "}, " + std::to_string(e.action) + ")";
}

// The live entries of the NDFSM table, oldest first, read newest first
// through the library's reader.
inline std::vector<NdfsmEntry> NdfsmEntries() {
  std::vector<NdfsmEntry> entries;
  __int__ index{kStackRecord}, from{kStackRecord}, to{kStackRecord}, set{kStackRecord}, action{kStackRecord},
      below{kStackRecord};
  for (int32_t e = -1; e != 0 && fngetatran(e, &index, &from, &to, &set, &action, &below); e = below.value) {
    entries.insert(entries.begin(), NdfsmEntry{from.value, to.value, Members(set.value), action.value});
  }
  return entries;
}

inline std::vector<std::string> EntryTexts(const std::vector<NdfsmEntry>& entries) {
  std::vector<std::string> texts;
  for (const NdfsmEntry& e : entries) texts.push_back(EntryText(e));
  return texts;
}

// The classes of a final partition in order: its blocks' members, the
// remainder block (stored negated) first.
inline std::vector<std::vector<int32_t>> ClassBlocks(int32_t partition) {
  std::vector<std::vector<int32_t>> blocks;
  for (int32_t id : Blocks(partition)) blocks.push_back(Members(id));
  return blocks;
}

// The class of a character: the block other than the remainder that holds
// it, else class 0.
inline int32_t ClassOf(int32_t ch, int32_t partition) {
  std::vector<int32_t> ids = Blocks(partition);
  for (size_t k = 1; k < ids.size(); ++k) {
    if (fninset(ch, ids[k])) return static_cast<int32_t>(k);
  }
  return 0;
}

inline std::vector<int32_t> ClassesOfText(const std::string& text, int32_t partition) {
  std::vector<int32_t> classes;
  for (unsigned char c : text) classes.push_back(ClassOf(c, partition));
  return classes;
}

// The machine as a set of states: empty moves are followed, and the
// actions of the moves taken are collected.
class NdfsmSimulator {
 public:
  explicit NdfsmSimulator(std::vector<NdfsmEntry> entries) : entries_(std::move(entries)) {}

  std::set<int32_t> Closure(std::set<int32_t> states, std::set<int32_t>* actions) const {
    std::vector<int32_t> work(states.begin(), states.end());
    while (!work.empty()) {
      int32_t s = work.back();
      work.pop_back();
      for (const NdfsmEntry& e : entries_) {
        if (e.from != s || !e.classes.empty()) continue;
        if (e.action != 0) actions->insert(e.action);
        if (states.insert(e.to).second) work.push_back(e.to);
      }
    }
    return states;
  }

  // The states after one class, empty moves followed on both sides.
  std::set<int32_t> Step(const std::set<int32_t>& states, int32_t cls, std::set<int32_t>* actions) const {
    std::set<int32_t> next;
    for (int32_t s : Closure(states, actions)) {
      for (const NdfsmEntry& e : entries_) {
        if (e.from != s || !Has(e, cls)) continue;
        if (e.action != 0) actions->insert(e.action);
        next.insert(e.to);
      }
    }
    return Closure(std::move(next), actions);
  }

  // The actions of the moves on the halt class that can follow the string
  // of classes read from the start state: the token ends it reaches.
  std::set<int32_t> TokenEnds(const std::vector<int32_t>& classes, int32_t halt_class) const {
    std::set<int32_t> ignored;
    std::set<int32_t> states = Closure({0}, &ignored);
    for (int32_t cls : classes) states = Step(states, cls, &ignored);
    std::set<int32_t> ends;
    for (int32_t s : states) {
      for (const NdfsmEntry& e : entries_) {
        if (e.from == s && Has(e, halt_class)) ends.insert(e.action);
      }
    }
    return ends;
  }

 private:
  static bool Has(const NdfsmEntry& e, int32_t cls) {
    for (int32_t c : e.classes) {
      if (c == cls) return true;
    }
    return false;
  }
  std::vector<NdfsmEntry> entries_;
};

// The token codes of token-end actions: the attribute of each action's tr
// in the list's catalogue (0 for a number not catalogued).
inline std::set<int32_t> TokenCodes(const std::set<int32_t>& actions, trees* list) {
  std::set<int32_t> codes;
  for (int32_t n : actions) {
    LocalTree entry;
    codes.insert(ntFindNumAct(n, &entry, Ref<trees>::Retain(list)) ? TreeIntOf(ChildOf(entry.get(), 2).get()) : 0);
  }
  return codes;
}

}  // namespace mox::testing
