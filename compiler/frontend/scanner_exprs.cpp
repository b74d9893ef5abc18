#include "compiler/frontend/scanner_exprs.h"

#include <utility>

#include "compiler/frontend/scanner_actions.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/tranlist/action_catalogue.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/semantics/attr_env.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// What an expression, an alternative or a term gives: the environment after
// it and the state it ends in.
struct Reached {
  Ref<trees> env;
  int32_t end = 0;
};

using Level = bool (*)(Ref<trees>, int32_t, int32_t, __tree__*, __int__*);

// reached := what the level reads from the start state.
bool Read(Level level, Ref<trees> env, int32_t start, int32_t token, Reached& reached) {
  LocalTree after;
  LocalInt end;
  return level(std::move(env), start, token, &after, &end) && Then([&] { reached = {after.Take(), end.value}; });
}

// from -> to on the characters (set id, 0 none) with the action, on the
// definition list of env.
bool Move(const Ref<trees>& env, int32_t from, int32_t to, int32_t chars, Ref<trees> action, int32_t token) {
  AttrEnv e;
  return e.Unpack(env.Share()) && ntnewtran(from, to, chars, std::move(action), token, std::move(e.list));
}
bool EmptyMove(const Ref<trees>& env, int32_t from, int32_t to, int32_t token) {
  return Move(env, from, to, 0, nullptr, token);
}

// state := D + 1 of env; taken := env with D = state.
bool NewState(const Ref<trees>& env, int32_t& state, Ref<trees>& taken) {
  AttrEnv e;
  LocalTree packed;
  return e.Unpack(env.Share()) && Then([&] {
           state = WrapAdd(e.states, 1);
           e.states = state;
         }) &&
         e.Pack(&packed) && Then([&] { taken = packed.Take(); });
}

// The group's end: with a suffix of the kind (3 "*", 2 "+", 1 "?") the exit
// state x and its moves, else the body's end; then exiter.
template <class Frame>
bool GroupEnd(Frame& nt, const Ref<trees>& before, int32_t entry, Reached& body, int32_t token, Reached& out) {
  auto suffix = [&](int32_t op, int32_t kind) {
    int32_t x = 0;
    Ref<trees> taken;
    LocalTree after;
    return MatchToken(op) && NewState(body.env, x, taken) && EmptyMove(taken, body.end, x, token) &&
           (kind == 1 || EmptyMove(taken, body.end, entry, token)) &&
           (kind == 2 || EmptyMove(taken, entry, body.end, token)) &&
           ntexiter(kind, before.Share(), std::move(taken), &after) && Then([&] { out = {after.Take(), x}; });
  };
  return nt.Alt([&] { return suffix(tok::kStar, 3); }, [&] { return suffix(tok::kPlus, 2); },
                [&] { return suffix(tok::kQuestion, 1); },
                [&] {
                  LocalTree after;
                  return ntexiter(0, before.Share(), body.env.Share(), &after) &&
                         Then([&] { out = {after.Take(), body.end}; });
                });
}

// "(" [f -> n] scanre from n [error 1] ")" [suffix]
template <class Frame>
bool Group(Frame& nt, const Ref<trees>& env, int32_t from, int32_t token, Reached& out) {
  int32_t entry = 0;
  Ref<trees> taken;
  LocalTree body_env;
  Reached body;
  return MatchToken(tok::kLeftParen) && NewState(env, entry, taken) && EmptyMove(taken, from, entry, token) &&
         ntiniter(std::move(taken), &body_env) && Read(&ntscanre, body_env.Take(), entry, token, body) &&
         nt.Err(1) && MatchToken(tok::kRightParen) && GroupEnd(nt, env, entry, body, token, out);
}

// quotedchar [".." [error 2] quotedchar]: the first character and, up to the
// end, the next ones from 32 up; a first pass that finds the end not above the
// start fails.
template <class Frame>
bool CharacterOrRange(Frame& nt, const Ref<trees>& env, int32_t from, int32_t token, Reached& out) {
  LocalInt first, set;
  int32_t current = 0, x = 0;
  Ref<trees> taken;
  return ntquotedchar(&first) && Then([&] { current = first.value; }) && fnaddset(current, 0, &set) &&
         NewState(env, x, taken) && nt.Opt([&] {
           LocalInt last;
           return MatchToken(tok::kDotDot) && nt.Err(2) && ntquotedchar(&last) && nt.Plus([&] {
                    return current < last.value && Then([&] { ++current; }) &&
                           (current <= 31 || fnaddset(current, set.value, &set));
                  });
         }) &&
         Move(taken, from, x, set.value, nullptr, token) && Then([&] { out = {std::move(taken), x}; });
}

// "[" scanact { ";" scanact } [";"] [error 3] "]": every action catalogued
// and joined, in the order read, onto the one move f -> x without characters.
template <class Frame>
bool ActionBlock(Frame& nt, const Ref<trees>& env, int32_t from, int32_t token, Reached& out) {
  Ref<trees> current = env.Share(), joined, taken;
  int32_t x = 0;
  return MatchToken(tok::kLeftBracket) && nt.List(tok::kSemicolon, [&] {
           LocalTree after, action, entry, chained;
           AttrEnv e;
           return ntscanact(current.Share(), token, &after, &action) && e.Unpack(after.Share()) &&
                  ntenumAct(3, e.list.Share(), action.Take(), &entry, nullptr) &&
                  ntCatAct(false, std::move(e.list), std::move(joined), entry.Take(), &chained, nullptr) &&
                  Then([&] {
                    joined = chained.Take();
                    current = after.Take();
                  });
         }) &&
         nt.Err(3) && MatchToken(tok::kRightBracket) && NewState(current, x, taken) &&
         Move(taken, from, x, 0, std::move(joined), token) && Then([&] { out = {std::move(taken), x}; });
}

// A first alternative that read nothing ends where every alternative
// starts: the later ones' moves to its end would lead back into the start.
// Such an end becomes a state of its own, x, with start -> x.
bool OwnEnd(Reached& first, int32_t start, int32_t token) {
  if (first.end != start) return true;
  int32_t x = 0;
  Ref<trees> taken;
  return NewState(first.env, x, taken) && EmptyMove(taken, start, x, token) &&
         Then([&] { first = {std::move(taken), x}; });
}

}  // namespace

// scanre -> scanalt { "|" [an empty first one: x, start -> x] scanalt [b's end -> a's end] }
bool ntscanre(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
              __int__* end_state) {
  NtFrame nt("ntscanre", scanre_err, AsTable(environment.get()), AsInt(start), AsInt(token));
  Reached first;
  nt.ok = Read(&ntscanalt, environment.Share(), start, token, first) && nt.Star([&] {
    LocalTree split, joined;
    Reached next;
    return MatchToken(tok::kBar) && OwnEnd(first, start, token) &&
           ntsplitalt(environment.Share(), first.env.Share(), &split) &&
           Read(&ntscanalt, split.Take(), start, token, next) && EmptyMove(next.env, next.end, first.end, token) &&
           ntjoinalt(first.env.Share(), next.env.Share(), &joined) && Then([&] { first.env = joined.Take(); });
  });
  return nt.Exit(OutTable(environment_out, std::move(first.env)), OutInt(end_state, first.end));
}

bool scanre_err(int32_t k) { return NoMessages(k); }

// scanalt -> { scanterm }
bool ntscanalt(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
               __int__* end_state) {
  NtFrame nt("ntscanalt", scanalt_err, AsTable(environment.get()), AsInt(start), AsInt(token));
  Reached reached{std::move(environment), start};
  nt.ok = nt.Star([&] { return Read(&ntscanterm, reached.env.Share(), reached.end, token, reached); });
  return nt.Exit(OutTable(environment_out, std::move(reached.env)), OutInt(end_state, reached.end));
}

bool scanalt_err(int32_t k) { return NoMessages(k); }

// scanterm -> "(" scanre [error 1] ")" ["*" | "+" | "?"] | quotedchar [".." [error 2] quotedchar]
//   | "[" scanact { ";" scanact } [";"] [error 3] "]"
bool ntscanterm(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
                __int__* end_state) {
  NtFrame nt("ntscanterm", scanterm_err, AsTable(environment.get()), AsInt(start), AsInt(token));
  Reached out;
  nt.ok = nt.Alt([&] { return Group(nt, environment, start, token, out); },
                 [&] { return CharacterOrRange(nt, environment, start, token, out); },
                 [&] { return ActionBlock(nt, environment, start, token, out); });
  return nt.Exit(OutTable(environment_out, std::move(out.env)), OutInt(end_state, out.end));
}

bool scanterm_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "ill-formed scanner syntax, looking for ')'"},
      {2, "ordered quoted char range end expected here"},
      {3, "looking for semantic action code or ]"},
  };
  return ErrorCompanion(k, kMessages);
}

// quotedchar -> STRING of at most one character
bool ntquotedchar(__int__* character) {
  NtFrame nt("ntquotedchar", quotedchar_err);
  LocalInt text, length, byte;
  nt.ok = MachTok2(&text, nullptr) && fnlengthref(text.value, &length) && length.value <= 1 &&
          (length.value == 0 || fncharat(0, text.value, &byte));
  return nt.Exit(OutInt(character, length.value == 0 ? 0 : byte.value));
}

bool quotedchar_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
