// The reference scanner of the tests: token rules given as regular
// expressions (rule_lists.h) run as a textbook set-of-states matcher, with
// the scanning the generated scanner documents: greedy, no backtracking;
// with no move the accepted token is emitted and the start state takes the
// character; when it has none either, the token is lost and the character
// consumed; without a move and nothing accepted, the character is consumed
// and scanning starts again. Characters no rule names end the input (-1
// after them) where the start state would take them; line ends and the end
// of input each feed NUL, the end then gives -1. Ignore text gives nothing;
// of two tokens accepted the larger code wins. A rule that matches the
// empty text never gives an empty token: the start state accepts it, but
// a state only ends its token on a class it has no move for by taking the
// start state's move there, and on such a class the start state itself
// has none; so the start state accepts nothing here. Nothing here calls
// the generator.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/scanner_gen/rule_lists.h"

namespace mox::testing {

class ScanOracle {
 public:
  // Ignore rules are one character each (" ", or '\0' for ""), looping on
  // the start state.
  void Ignore(char c) {
    ignored_.insert(static_cast<unsigned char>(c));
    Forget();
  }
  void Token(int32_t code, const Rx& rule) {
    int32_t end = Build(rule, kStart);
    accept_.emplace_back(end, code);
    Forget();
  }

  // The (token, index of its last character) pairs of the subject, ending
  // with -1 and the index of the step that ended the input.
  std::vector<std::pair<int32_t, int32_t>> Tokens(const std::string& subject) const {
    std::vector<std::pair<int32_t, int32_t>> out;
    std::vector<int32_t> steps;
    for (char c : subject) steps.push_back(static_cast<unsigned char>(c));
    steps.push_back(0);  // the line end
    steps.push_back(0);  // the end of input
    int32_t state = Start();
    for (size_t i = 0; i < steps.size(); ++i) {
      int32_t index = static_cast<int32_t>(i);
      bool ended = Step(&state, steps[i], index, &out) || i + 1 == steps.size();
      if (ended) {
        out.emplace_back(-1, index);
        return out;
      }
    }
    return out;
  }

 private:
  static constexpr int32_t kStart = 0;
  struct Edge {
    int32_t from, to;
    int32_t c, last;  // the characters c to last; c -1: an empty move
    bool Takes(int32_t x) const { return c >= 0 && c <= x && x <= last; }
  };

  int32_t NewState() { return states_++; }
  void Add(int32_t from, int32_t to, int32_t c, int32_t last) { edges_.push_back({from, to, c, last}); }
  void Add(int32_t from, int32_t to, int32_t c) { Add(from, to, c, c); }

  // Thompson's construction from s; the end state.
  int32_t Build(const Rx& r, int32_t s) {
    switch (r.kind) {
      case Rx::kChar: {
        int32_t t = NewState();
        Add(s, t, static_cast<unsigned char>(r.c));
        return t;
      }
      case Rx::kRange: {
        int32_t t = NewState();
        Add(s, t, static_cast<unsigned char>(r.c), static_cast<unsigned char>(r.last));
        return t;
      }
      case Rx::kEmpty: {
        int32_t t = NewState();
        Add(s, t, -1);
        return t;
      }
      case Rx::kCat: return Build(*r.b, Build(*r.a, s));
      case Rx::kAlt: {
        int32_t t = NewState();
        Add(Build(*r.a, s), t, -1);
        Add(Build(*r.b, s), t, -1);
        return t;
      }
      case Rx::kPlus: {
        int32_t in = NewState();
        Add(s, in, -1);
        int32_t end = Build(*r.a, in);
        Add(end, in, -1);
        int32_t t = NewState();
        Add(end, t, -1);
        return t;
      }
      case Rx::kOpt: {
        int32_t t = NewState();
        Add(Build(*r.a, s), t, -1);
        Add(s, t, -1);
        return t;
      }
    }
    return s;
  }

  std::set<int32_t> Closure(std::set<int32_t> s) const {
    std::vector<int32_t> work(s.begin(), s.end());
    while (!work.empty()) {
      int32_t q = work.back();
      work.pop_back();
      for (const Edge& e : edges_) {
        if (e.from == q && e.c == -1 && s.insert(e.to).second) work.push_back(e.to);
      }
    }
    return s;
  }
  // Sets of states are numbered as they are met (0: the empty set), and
  // their moves remembered, so that many subjects stay cheap.
  int32_t Number(const std::set<int32_t>& s) const {
    auto [at, added] = numbers_.emplace(s, static_cast<int32_t>(sets_.size()));
    if (added) sets_.push_back(s);
    return at->second;
  }
  int32_t Start() const { return Number(Closure({kStart})); }
  int32_t Move(int32_t from, int32_t c) const {
    auto [at, added] = moves_.emplace(std::make_pair(from, c), 0);
    if (!added) return at->second;
    const std::set<int32_t> s = sets_[static_cast<size_t>(from)];
    std::set<int32_t> t;
    for (const Edge& e : edges_) {
      if (e.Takes(c) && s.count(e.from)) t.insert(e.to);
    }
    if (ignored_.count(c) && s.count(kStart)) t.insert(kStart);
    int32_t to = t.empty() ? kNoStates : Number(Closure(t));
    moves_[std::make_pair(from, c)] = to;
    return to;
  }
  // The largest token code accepted in s; 0 for none, and for the start
  // state.
  int32_t Accepted(int32_t s) const {
    int32_t code = 0;
    if (s == Start()) return code;
    for (const auto& [state, token] : accept_) {
      if (sets_[static_cast<size_t>(s)].count(state) && token > code) code = token;
    }
    return code;
  }
  // NUL (the line ends and the end of input) is never a character that ends
  // the input by itself.
  bool Named(int32_t c) const {
    if (c == 0 || ignored_.count(c)) return true;
    for (const Edge& e : edges_) {
      if (e.Takes(c)) return true;
    }
    return false;
  }

  // One character; true when it ended the input.
  bool Step(int32_t* state, int32_t c, int32_t index, std::vector<std::pair<int32_t, int32_t>>* out) const {
    int32_t next = Move(*state, c);
    if (next != kNoStates) {
      *state = next;
      return false;
    }
    int32_t token = Accepted(*state);
    bool at_start = *state == Start();
    int32_t restart = Move(Start(), c);
    bool takes = (at_start || token != 0) && (restart != kNoStates || !Named(c));
    if (token != 0 && takes) out->emplace_back(token, index - 1);
    *state = restart == kNoStates || !takes ? Start() : restart;
    return takes && !Named(c);
  }

  // The remembered sets and moves, out of date once a rule is added.
  void Forget() {
    sets_ = {{}};
    numbers_ = {{{}, kNoStates}};
    moves_.clear();
  }

  static constexpr int32_t kNoStates = 0;
  mutable std::vector<std::set<int32_t>> sets_{{}};
  mutable std::map<std::set<int32_t>, int32_t> numbers_{{{}, kNoStates}};
  mutable std::map<std::pair<int32_t, int32_t>, int32_t> moves_;
  int32_t states_ = 1;
  std::vector<Edge> edges_;
  std::vector<std::pair<int32_t, int32_t>> accept_;
  std::set<int32_t> ignored_;
};

}  // namespace mox::testing
