// Scanner rules over characters and the definition lists the front end
// writes for them, for the scanner generator's sweeps of small rules.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mox::testing {

// A scanner rule over characters: atoms (a character, or the range c to
// last, of printable characters only), the empty body, sequences, two
// alternatives, ()+ and ()?.
struct Rx {
  enum Kind { kChar, kEmpty, kCat, kAlt, kPlus, kOpt, kRange } kind;
  char c = 0;
  std::shared_ptr<const Rx> a, b;
  char last = 0;
};
using RxRef = std::shared_ptr<const Rx>;

inline RxRef RxNode(Rx::Kind kind, char c, RxRef a = nullptr, RxRef b = nullptr) {
  return std::make_shared<Rx>(Rx{kind, c, std::move(a), std::move(b)});
}
inline RxRef Char(char c) { return RxNode(Rx::kChar, c); }
inline RxRef Empty() { return RxNode(Rx::kEmpty, 0); }
inline RxRef Cat(RxRef a, RxRef b) { return RxNode(Rx::kCat, 0, std::move(a), std::move(b)); }
inline RxRef Alt(RxRef a, RxRef b) { return RxNode(Rx::kAlt, 0, std::move(a), std::move(b)); }
inline RxRef Plus(RxRef a) { return RxNode(Rx::kPlus, 0, std::move(a)); }
inline RxRef Opt(RxRef a) { return RxNode(Rx::kOpt, 0, std::move(a)); }
inline RxRef Range(char first, char last) {
  return std::make_shared<Rx>(Rx{Rx::kRange, first, nullptr, nullptr, last});
}

inline std::string RxText(const Rx& r) {
  switch (r.kind) {
    case Rx::kChar: return std::string("\"") + r.c + "\"";
    case Rx::kEmpty: return "";
    case Rx::kCat: return RxText(*r.a) + RxText(*r.b);
    case Rx::kAlt: return "(" + RxText(*r.a) + "|" + RxText(*r.b) + ")";
    case Rx::kPlus: return "(" + RxText(*r.a) + ")+";
    case Rx::kOpt: return "(" + RxText(*r.a) + ")?";
    case Rx::kRange: return std::string("\"") + r.c + "\"..\"" + r.last + "\"";
  }
  return "";
}

// The rule as scanner-section text, its items apart; with `bare` an
// alternative at the top stands without parentheses, as the rule's own.
inline std::string RxSection(const Rx& r, bool bare = false) {
  switch (r.kind) {
    case Rx::kChar: return std::string("'") + r.c + "'";
    case Rx::kEmpty: return "";
    case Rx::kCat: return RxSection(*r.a) + " " + RxSection(*r.b);
    case Rx::kAlt: {
      std::string both = RxSection(*r.a) + " | " + RxSection(*r.b);
      return bare ? both : "(" + both + ")";
    }
    case Rx::kPlus: return "(" + RxSection(*r.a) + ")+";
    case Rx::kOpt: return "(" + RxSection(*r.a) + ")?";
    case Rx::kRange: return std::string("'") + r.c + "'..'" + r.last + "'";
  }
  return "";
}

inline std::vector<RxRef> CharAtoms() { return {Char('a'), Char('b'), Empty()}; }

// Every rule over the atoms ("a", "b" and the empty body unless given) with
// exactly n operators.
inline std::vector<RxRef> RulesOf(int32_t n, const std::vector<RxRef>& atoms = CharAtoms()) {
  std::vector<RxRef> out;
  if (n == 0) return atoms;
  for (const RxRef& a : RulesOf(n - 1, atoms)) {
    out.push_back(Plus(a));
    out.push_back(Opt(a));
  }
  for (int32_t i = 0; i < n; ++i) {
    std::vector<RxRef> left = RulesOf(i, atoms), right = RulesOf(n - 1 - i, atoms);
    for (const RxRef& a : left) {
      for (const RxRef& b : right) {
        out.push_back(Cat(a, b));
        out.push_back(Alt(a, b));
      }
    }
  }
  return out;
}

// The rules of up to max_operators operators, each rule text once: an
// operator is a sequence of two parts, an alternative of two, a ()+ or a
// ()?; "a", "b" and the empty body are atoms. Trees that write the same
// text ("a" then "b" "b", or "a" "b" then "b"; "a" then the empty body
// and "a") are one rule, kept with its fewest operators; rules that only
// match the same texts stay apart. In operator count order.
inline std::vector<RxRef> DistinctRules(int32_t max_operators, const std::vector<RxRef>& atoms = CharAtoms()) {
  std::vector<RxRef> out;
  std::set<std::string> texts;
  for (int32_t n = 0; n <= max_operators; ++n) {
    for (RxRef& rule : RulesOf(n, atoms)) {
      if (texts.insert(RxText(*rule)).second) out.push_back(std::move(rule));
    }
  }
  return out;
}

// The definition list the front end writes for one rule (token 2): the
// body's moves from state 0, an empty move from its end into the accept
// state, the accept mark; the chain newest first. A sequence goes on from
// where its first part ended; the second alternative ends with an empty
// move to where the first ended; ()+ adds an empty move from the body's
// end back to its start, ()? one from its start to its end. An empty body
// stays in its state, so ()+ and ()? make an empty self-loop. An empty
// move that is there already is not written again.
class RuleList {
 public:
  std::string Of(const Rx& rule) { return Token(2, "R", rule, false).Text(); }

  // An ignore rule over the characters ("{32}"): a move from the start state
  // and an empty move back to it.
  RuleList& Ignore(const std::string& chars) {
    int32_t s = next_++;
    Move(0, s, chars);
    Move(s, 0, "-");
    return *this;
  }
  // A token rule with its code and name, newer than the rules before it;
  // with `own_start` its body begins in a state of its own, entered by an
  // empty move, and every group gets states of its own (Thompson's
  // construction), so that no loop passes a state another path shares.
  RuleList& Token(int32_t code, const std::string& name, const Rx& rule, bool own_start = true) {
    int32_t start = 0;
    separate_ = own_start;
    if (own_start) {
      start = next_++;
      Move(0, start, "-");
    }
    int32_t end = Body(rule, start);
    int32_t accept = next_++;
    Move(end, accept, "-");
    chain_ = "tk[tk[" + std::to_string(code) + "](-)](" + chain_ + ", " + std::to_string(accept) + ", no[\"" + name +
             "\"])";
    return *this;
  }
  std::string Text() const { return "lx(" + chain_ + ", -)"; }

 private:
  int32_t Body(const Rx& r, int32_t s) {
    switch (r.kind) {
      case Rx::kChar: {
        int32_t t = next_++;
        Move(s, t, "{" + std::to_string(static_cast<int>(r.c)) + "}");
        return t;
      }
      case Rx::kRange: {
        int32_t t = next_++;
        std::string chars;
        for (int c = r.c; c <= r.last; ++c) chars += (chars.empty() ? "{" : ", ") + std::to_string(c);
        Move(s, t, chars + "}");
        return t;
      }
      case Rx::kEmpty: return s;
      case Rx::kCat: return Body(*r.b, Body(*r.a, s));
      case Rx::kAlt: {
        if (separate_) return Join(Body(*r.a, Enter(s)), Body(*r.b, Enter(s)));
        int32_t first = Body(*r.a, s);
        int32_t second = Body(*r.b, s);
        if (second != first) Move(second, first, "-");
        return first;
      }
      case Rx::kPlus: {
        if (separate_) {
          int32_t in = Enter(s);
          int32_t end = Body(*r.a, in);
          Move(end, in, "-");
          return Enter(end);
        }
        int32_t end = Body(*r.a, s);
        Move(end, s, "-");
        return end;
      }
      case Rx::kOpt: {
        if (separate_) {
          int32_t in = Enter(s);
          return Join(Body(*r.a, in), in);
        }
        int32_t end = Body(*r.a, s);
        Move(s, end, "-");
        return end;
      }
    }
    return s;
  }
  // A new state entered from s by an empty move.
  int32_t Enter(int32_t s) {
    int32_t t = next_++;
    Move(s, t, "-");
    return t;
  }
  // A new state both ends lead into.
  int32_t Join(int32_t a, int32_t b) {
    int32_t t = Enter(a);
    Move(b, t, "-");
    return t;
  }
  static std::string State(int32_t s) { return s == 0 ? "-" : std::to_string(s); }
  void Move(int32_t from, int32_t to, const std::string& chars) {
    if (chars == "-" && !empty_moves_.insert({from, to}).second) return;
    chain_ = "tr(" + chain_ + ", " + State(from) + ", " + State(to) + ", " + chars + ", -)";
  }
  std::string chain_ = "-";
  bool separate_ = false;  // groups in states of their own, so no loop passes a state another path shares
  int32_t next_ = 1;
  std::set<std::pair<int32_t, int32_t>> empty_moves_;
};

inline std::string ListOf(const Rx& rule) { return RuleList().Of(rule); }

}  // namespace mox::testing
