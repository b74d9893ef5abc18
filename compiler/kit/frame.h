// The frame of a nonterminal procedure: the one shape every nonterminal of
// the compiler has, and that generated code has for a user's grammar.
//
//   // fordtype -> the type t is a free type
//   bool ntfordtype(Ref<trees> t) {
//     NtFrame nt("ntfordtype", fordtype_err, AsTree(t.get()));   // EnterEx(6), "+fordtype" t
//     nt.ok = nt.Err(0) && IsCode(t.get(), code::kTf);
//     return nt.Exit();                                           // "-fordtype  ---- false", EnterEx(-6)
//   }
//
// A sequence is a chain of steps joined by &&: a token match, a call of a
// nonterminal, a library function that answers a bool, a test. `Err(k)` sets
// the error number of the steps after it (0: a failure there is silent).
// Groups take their alternatives and loop bodies as lambdas answering bool:
// `Alt` tries each in turn (a failure after a token was taken is the
// generic syntax error: no backtracking), `Opt` is an alternation with an
// empty last alternative, `Star`, `Plus` and `List` are the loops. Each group
// saves `errnx` and `Taken` on the MoxStack and restores them; `Taken` is not
// saved on entry, so the tokens a callee takes outside its own groups count
// in the caller's open group.
//
// A failing step calls the companion with the error number in force: a
// number other than 0 ends the compile with its message, 0 returns true and
// the failure goes to the enclosing group (the companion is called where the
// failure is consumed: by the group, the loop, or Exit).
//
// Inherited values go to the entry trace, synthesized ones to Exit, each
// with its type's trace writer (AsInt ... AsStrn, OutInt ... OutStrn). Exit
// writes the out-boxes only when the procedure succeeded; a null box drops
// the value; a value not stored is released.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>
#include <utility>

#include "compiler/kit/nt_numbers.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/location.h"
#include "runtime/objects/ref.h"

namespace mox {

// The name of a procedure, its number and the statement that opens it, all
// fixed when the program is compiled. A name of the table gets its number
// from it (a name not there does not compile); other procedures (tests, a
// grammar's own) give the number.
struct NtName {
  TraceName packed;
  std::string_view text;  // "ntfordtype"
  int32_t number;
  Location where;

  template <size_t N>
  consteval NtName(const char (&name)[N],  // NOLINT: implicit from a literal
                   std::source_location at = std::source_location::current())
      : packed(name), text(name, N - 1), number(NtNumberOf(text)), where(Here(at)) {
    if (number == 0) throw "not a nonterminal of the table";
    Check();
  }
  template <size_t N>
  consteval NtName(const char (&name)[N], int32_t n, std::source_location at = std::source_location::current())
      : packed(name), text(name, N - 1), number(n), where(Here(at)) {
    if (n <= 0) throw "a nonterminal's number is positive";
    Check();
  }

 private:
  consteval void Check() const {
    if (!text.starts_with("nt")) throw "a nonterminal's name starts with \"nt\"";
  }
  static consteval Location Here(std::source_location at) {
    return MakeLocation(kModCompiler, static_cast<int32_t>(at.line()));
  }
};

// An inherited value for the entry trace, with its type's writer.
struct TraceValue {
  enum Kind : int32_t { kInt, kBool, kTree, kSet, kTable, kStrn };
  Kind kind;
  int32_t n;
  const trees* t;
  void Show() const;
};
inline TraceValue AsInt(int32_t n) { return {TraceValue::kInt, n, nullptr}; }
inline TraceValue AsBool(bool b) { return {TraceValue::kBool, b ? 1 : 0, nullptr}; }
inline TraceValue AsTree(const trees* t) { return {TraceValue::kTree, 0, t}; }
inline TraceValue AsSet(int32_t set) { return {TraceValue::kSet, set, nullptr}; }
inline TraceValue AsTable(const trees* table) { return {TraceValue::kTable, 0, table}; }
inline TraceValue AsStrn(int32_t s) { return {TraceValue::kStrn, s, nullptr}; }

// A synthesized value and the out-box it goes to (null: dropped). A tree
// value is owned until Exit stores it; a table travels in a tree box, a set
// and a string id in an int box.
struct OutValue {
  TraceValue::Kind kind;
  int32_t n;
  Ref<trees> t;
  BaseObject* box;
  void Show() const;
  void Store();
};
inline OutValue OutInt(__int__* box, int32_t n) { return {TraceValue::kInt, n, nullptr, box}; }
inline OutValue OutBool(__bool__* box, bool b) { return {TraceValue::kBool, b ? 1 : 0, nullptr, box}; }
inline OutValue OutTree(__tree__* box, Ref<trees> t) { return {TraceValue::kTree, 0, std::move(t), box}; }
inline OutValue OutSet(__int__* box, int32_t set) { return {TraceValue::kSet, set, nullptr, box}; }
inline OutValue OutTable(__tree__* box, Ref<trees> table) { return {TraceValue::kTable, 0, std::move(table), box}; }
inline OutValue OutStrn(__int__* box, int32_t s) { return {TraceValue::kStrn, s, nullptr, box}; }

// Boxes for the synthesized values of the steps a procedure calls: stack
// records, passed as &box; a callee writes them only when it succeeds.
struct LocalInt : __int__ {
  LocalInt() : __int__(kStackRecord) {}
};
struct LocalBool : __bool__ {
  LocalBool() : __bool__(kStackRecord) {}
};
struct LocalTree : __tree__ {
  LocalTree() : __tree__(kStackRecord) {}
  const trees* get() const { return value; }
  Ref<trees> Share() const { return Ref<trees>::Retain(value); }
  Ref<trees> Take() { return Ref<trees>::Adopt(std::exchange(value, nullptr)); }
};

// What a frame does apart from calling its companion.
class NtFrameCore {
 public:
  NtFrameCore(const NtFrameCore&) = delete;
  NtFrameCore& operator=(const NtFrameCore&) = delete;

  bool ok = true;      // the result so far
  int32_t errnx = 0;   // the error number of the step being tried

  // errnx := k before the steps that follow; true, so it chains with &&.
  bool Err(int32_t k) {
    errnx = k;
    return true;
  }

  int32_t number() const { return number_; }
  // The name without "nt", as the traces show it.
  std::string_view TraceText() const { return name_.substr(2); }
  // The function goes on at the statement at `where`.
  void At(Location where) const { cp_.At(where); }

 protected:
  // The checkpoint, then EnterEx(N).
  explicit NtFrameCore(const NtName& name);

  void EntryTrace(std::initializer_list<TraceValue> in) const;
  void ExitTrace(const OutValue* out, size_t count) const;
  void Leave();  // EnterEx(-N)

  // Alternation: open (push errnx, errnx := 0, push Taken, Taken := 0, "'"),
  // after a failed alternative (errnx := 0, the syntax error when a token
  // was taken, "|"), close (Taken := popped + Taken, errnx := popped).
  void OpenAlt();
  void AfterFailedAlt();
  void CloseAlt();

  // Loops: open (push errnx, push Taken; Taken := -1 for plus and list),
  // start of a pass (errnx := 0; Taken := 0 for star; "("), end of a pass
  // that succeeded (the saved count grows by Taken; Taken := 0 for plus and
  // list; ")*", ")+" or ")$"), close (the syntax error when the last pass
  // failed after a token, then Taken and errnx popped).
  enum LoopKind : char { kStar = '*', kPlus = '+', kList = '$' };
  void OpenLoop(LoopKind kind);
  void StartPass(LoopKind kind);
  static void EndPass(LoopKind kind);
  // The pass's tokens join the saved count (also after a list's last item,
  // which ends the loop without its separator).
  static void CountPass();
  void CloseLoop(bool pass_failed);

 private:
  Checkpoints cp_;
  int32_t number_;
  std::string_view name_;
};

template <class ErrFn>
class NtFrame : public NtFrameCore {
 public:
  // Entry: the checkpoint, EnterEx(N), and with Debugging above 0 the entry
  // trace: "+" and the name, each inherited value, the line end.
  template <class... In>
  NtFrame(const NtName& name, ErrFn err, const In&... in) : NtFrameCore(name), err_(std::move(err)) {
    if (Debugging > 0) EntryTrace({in...});
  }

  // Exit: the companion once more when the procedure failed; with Debugging
  // above 0 the exit trace ("-" and the name, the synthesized values or
  // "  ----", the result); the out-boxes when it succeeded; EnterEx(-N).
  template <class... Out>
  bool Exit(Out&&... out) {
    if (!ok) err_(errnx);
    OutValue values[sizeof...(Out) + 1] = {std::forward<Out>(out)..., OutValue{}};
    if (Debugging > 0) ExitTrace(values, sizeof...(Out));
    if (ok) {
      for (size_t i = 0; i < sizeof...(Out); ++i) values[i].Store();
    }
    Leave();
    return ok;
  }

  // Tries the alternatives in order; true when one succeeds. A failed
  // alternative that took a token ends the compile ("SyntaxError ").
  template <class... Alts>
  bool Alt(Alts&&... alts) {
    OpenAlt();
    bool done = (TryAlt(alts) || ...);
    CloseAlt();
    if (!done) err_(errnx);
    return done;
  }

  // An alternation whose last alternative is empty: always true.
  template <class... Alts>
  bool Opt(Alts&&... alts) {
    OpenAlt();
    (void)(TryAlt(alts) || ...);
    CloseAlt();
    return true;
  }

  // Zero or more passes of the body; always true.
  template <class Body>
  bool Star(Body&& body) {
    return Loop(kStar, 0, body);
  }
  // One or more passes: a first pass that fails ends the compile.
  template <class Body>
  bool Plus(Body&& body) {
    return Loop(kPlus, 0, body);
  }
  // One or more items separated by the token sep; the loop ends after an
  // item without its separator, and a separator without an item after it
  // is accepted.
  template <class Body>
  bool List(int32_t sep, Body&& body) {
    return Loop(kList, sep, body);
  }

  // The companion of this procedure with error number k.
  bool Companion(int32_t k) { return err_(k); }

 private:
  template <class A>
  bool TryAlt(A& alt) {
    if (alt()) return true;
    err_(errnx);
    AfterFailedAlt();
    return false;
  }

  template <class Body>
  bool Loop(LoopKind kind, int32_t sep, Body& body) {
    OpenLoop(kind);
    bool failed = false;
    while (true) {
      StartPass(kind);
      if (!body()) {
        err_(errnx);
        failed = true;
        break;
      }
      if (kind == kList && !MatchToken(sep)) {
        CountPass();
        break;
      }
      EndPass(kind);
    }
    CloseLoop(failed);
    return true;
  }

  ErrFn err_;
};

template <class ErrFn, class... In>
NtFrame(const NtName&, ErrFn, const In&...) -> NtFrame<ErrFn>;

// Runs f (an assignment or tree building between steps, which cannot fail);
// true, so it chains with &&.
template <class F>
bool Then(F&& f) {
  f();
  return true;
}

}  // namespace mox
