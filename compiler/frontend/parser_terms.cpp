/*
 * Reads one term of a parser alternative and, at the first use of a literal, adds that literal to
 * the scanner being built. ntparsterm tries a named token, a call, an action block and then a
 * factor with its iteration mark. ntparsfact goes back to ntparsre for a group or on to ntpartoken
 * for a literal. ntpartoken unpacks the environment, updates the token set and the state count,
 * and packs it again, so its caller must carry on with the environment it returns.
 */
#include "compiler/frontend/parser_terms.h"

#include <utility>

#include "compiler/frontend/call_args.h"
#include "compiler/frontend/parser_rules.h"
#include "compiler/frontend/rule_calls.h"
#include "compiler/frontend/rule_groups.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/call_receivers.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_store.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// A scanner token's entry tk[number](synthesized chain).
constexpr int32_t kTokenChain = 1;

// name is a scanner token: tk[number](receivers of its attributes, nn["name"]).
bool TokenReference(int32_t name, const Ref<trees>& env, Branch& x) {
  // Fails when the name is unknown or is no scanner token, which lets ntparsterm try the same name
  // as a call. The name is already taken from the input, so it is passed on as a string id.
  LocalTree token, receivers, after;
  return ntlookup(name, env.Share(), &token) && IsCode(token.get(), code::kTk) &&
         ntrecvs(ChildOf(token.get(), kTokenChain), env.Share(), nullptr, -1, &receivers, &after) && ntendrcvs() &&
         Then([&] {
           x.env = after.Take();
           x.body = BuildNode(code::kTk, DecorationOf(token.get()), receivers.Take(),
                              BuildNode(code::kNn, fnmakestrtree(name)));
           x.unfailing = false;
         });
}

// The code of a literal is its own unless it is the number of a scanner
// token: those are 2, 3, ... up to the scanner information's largest token,
// all in the token set.
bool OwnCode(const AttrEnv& e, int32_t code) {
  // With 12 as the largest scanner token, code 7 in the set is a clash and gives false, while code
  // 40 in the set is a literal met before and gives true. A code outside the set, or an
  // environment without scanner information, also gives true.
  LocalTree record;
  LocalInt equiv, max_token, chars;
  return fnnotinset(code, e.codes) || !ntgetscaninfo(e.table.Share(), &record, &equiv, &max_token, &chars) ||
         code > max_token.value;
}

// The literal's states D+1 ... D+n, one per character (the empty literal one
// on character 0), reached from 0 in a chain; the last accepts the code.
bool LiteralStates(AttrEnv& e, int32_t code, int32_t length, const Ref<trees>& token) {
  // With 10 states so far, a literal of two characters adds 0 to 11 on the first and 11 to 12 on
  // the second, and state 12 accepts the code.
  int32_t states = length == 0 ? 1 : length;
  for (int32_t i = 1; i <= states; ++i) {
    LocalInt ch, set;
    int32_t from = i == 1 ? 0 : WrapAdd(e.states, i - 1);
    if (!((length == 0 || fncharat(i - 1, code, &ch)) && fnaddset(ch.value, 0, &set) &&
          ntnewtran(from, WrapAdd(e.states, i), set.value, nullptr, 0, e.list.Share())))
      return false;
  }
  // The count moves on after the loop, which numbers its states from the old value, and before the
  // accept entry, which needs the number of the last new state.
  e.states = WrapAdd(e.states, states);
  return ntnewtranTK(fnmakeinttree(e.states), code, token.Share(), e.list.Share());
}

}  // namespace

// parsterm -> name [error 1] ( token recvs endrcvs | semantix(name) ) | semantix(0)
//           | initer parsfact ( "*" | "+" | "?" | "$" partoken | ) exiter
bool ntparsterm(Ref<trees> env, __tree__* env_out, __tree__* term_out, __bool__* unfailing_out) {
  // x.unfailing starts false and stays so for a plain factor. Only "*", "?" or an action block can
  // set it.
  NtFrame nt("ntparsterm", &parsterm_err, AsTable(env.get()));
  Branch x;
  auto factor = [&] {
    // The factor is read in the environment from ntiniter before it is known whether a mark
    // follows. ntexiter therefore runs in every case, with kind 0 when there is no mark, and gets
    // the environment from before the factor as well as the one after it.
    LocalTree start, read, factor_tree, exited;
    Ref<trees> after;
    IterKind kind = kIterNone;
    return ntiniter(env.Share(), &start) && ntparsfact(start.Take(), &read, &factor_tree) && Then([&] {
             after = read.Take();
             x.body = factor_tree.Take();
           }) &&
           IterationMark(nt, x, kind,
                         [&] {
                           // The separator is read in the environment after the factor, and its
                           // own result replaces that one, so a literal first used as a separator
                           // is not lost. For a factor F and a separator with code c the tree is
                           // dl[c](F, tk[c](-), sl[line]).
                           LocalTree separated, separator, line;
                           LocalInt sep_code;
                           return MatchToken(tok::kDollar) &&
                                  ntpartoken(after.Share(), &separated, &separator, &sep_code) &&
                                  ntSourceLineNumber(&line) && Then([&] {
                                    kind = kIterSeparated;
                                    after = separated.Take();
                                    x.body = BuildNode(code::kDl, fnmakeinttree(sep_code.value), std::move(x.body),
                                                       separator.Take(), line.Take());
                                  });
                         }) &&
           ntexiter(kind, env.Share(), std::move(after), &exited) && Then([&] { x.env = exited.Take(); });
  };
  nt.ok = nt.Alt(
      [&] {
        LocalInt name;
        // From here on the name must turn out to be a token or a call, or message 1 applies. The
        // token comes first, so a token's name is not read as a call.
        return MachTok3(&name) && nt.Err(1) &&
               nt.Alt([&] { return TokenReference(name.value, env, x); },
                      [&] { return ReadSemantix(name.value, env, x); });
      },
      [&] { return ReadSemantix(0, env, x); }, factor);
  return ExitWith(nt, x, env_out, term_out, unfailing_out);
}

bool parsterm_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "ill-formed parser rule syntax"}};
  return ErrorCompanion(k, kMessages);
}

// parsfact -> "(" parsre [error 1] ")" | partoken
bool ntparsfact(Ref<trees> env, __tree__* env_out, __tree__* factor_out) {
  NtFrame nt("ntparsfact", &parsfact_err, AsTable(env.get()));
  LocalTree after, factor;
  nt.ok = nt.Alt(
      [&] {
        // The flag of the group is dropped by passing null. A group with nothing but unfailing
        // terms inside still counts as a term that can fail, unless "*" or "?" follows it.
        return MatchToken(tok::kLeftParen) && ntparsre(env.Share(), &after, &factor, nullptr) && nt.Err(1) &&
               MatchToken(tok::kRightParen);
      },
      [&] { return ntpartoken(env.Share(), &after, &factor, nullptr); });
  return nt.Exit(OutTable(env_out, after.Take()), OutTree(factor_out, factor.Take()));
}

bool parsfact_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "ill-formed parser rule syntax, looking for ')'"}};
  return ErrorCompanion(k, kMessages);
}

// partoken -> STRING [error 1] code its own: tk[code](-); at its first use
//   "" one state on {0} | a reserved word | a chain of states
bool ntpartoken(Ref<trees> env, __tree__* env_out, __tree__* token_out, __int__* code_out) {
  NtFrame nt("ntpartoken", &partoken_err, AsTable(env.get()));
  LocalInt text, length;
  AttrEnv e;
  Ref<trees> token;
  LocalTree packed;
  // The string id serves as the token code. Message 1 is set just around the OwnCode test and
  // cleared with Err(0), so that later failures do not report a clash.
  nt.ok = MachTok2(&text, nullptr) && fnlengthref(text.value, &length) &&
          Then([&] { token = BuildNode(code::kTk, fnmakeinttree(text.value), nullptr); }) && e.Unpack(env.Share()) &&
          nt.Err(1) && OwnCode(e, text.value) && nt.Err(0) && nt.Opt([&] {
            LocalInt codes;
            // This test makes the step happen once per literal: a second use finds its code in the
            // set and adds neither states nor a reserved word. The empty literal is tried first,
            // then the reserved word, and the chain of states is what remains.
            return fnnotinset(text.value, e.codes) && fnaddset(text.value, e.codes, &codes) &&
                   Then([&] { e.codes = codes.value; }) &&
                   nt.Alt([&] { return length.value == 0 && LiteralStates(e, text.value, 0, token); },
                          [&] { return ntisreservedword(e.table.Share(), text.value); },
                          [&] { return LiteralStates(e, text.value, length.value, token); });
          }) &&
          e.Pack(&packed);
  // Changes to the set and the count reach the caller through the packed environment alone, so a
  // failure before Pack hands back none of them.
  return nt.Exit(OutTable(env_out, packed.Take()), OutTree(token_out, std::move(token)), OutInt(code_out, text.value));
}

bool partoken_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {{1, "literal token code already taken by a scanner token"}};
  return ErrorCompanion(k, kMessages);
}

}  // namespace mox
