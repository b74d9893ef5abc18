/*
 * Parses attribute expressions by recursive descent and builds a typed tree while reading. Control
 * drops from ntboolex through ntgexpn, ntboolterm, ntboolfact, ntsexpn and ntiterm to ntfactor,
 * which goes back up to ntgexpn for parentheses; the deeper a level, the tighter it binds. For
 * 1+2*3, ntsexpn takes the "+" after ntiterm has read 1, and the next ntiterm reads 2*3, giving
 * ad(1, mp(2, 3)). The environment is threaded from left to right: a right operand is read in the
 * one its left operand left behind, so a name defined on the left is known on the right.
 */
#include "compiler/frontend/expressions.h"

#include <utility>

#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_compare.h"
#include "grammar_lib/trees/tree_store.h"

namespace mox {
namespace {

// What a level or a factor gives: the environment after it, the expression
// and its type.
struct Value {
  // The type stays null in the "otherwise" branch of ntboolex, which hands no type to its caller.
  Ref<trees> env, expr, type;
};

using Level = bool (*)(int32_t, Ref<trees>, __tree__*, __tree__*, __tree__*);

// value := what the level reads with the prior identifier in env.
bool Read(Level level, int32_t prior, const Ref<trees>& env, Value& value) {
  // The boxes are local, so value changes only after the level has succeeded. A failed alternative
  // or right operand leaves what was read before intact.
  LocalTree e, x, t;
  return level(prior, env.Share(), &e, &x, &t) && Then([&] { value = {e.Take(), x.Take(), t.Take()}; });
}

// box := the type under the key in env.
bool TypeOf(MoxTypeCode key, const Ref<trees>& env, Ref<trees>& type) {
  // The key is looked up in the same way as a node name, so this fails when env has no entry for
  // it. The goal's set-up enters the built-in types under their keys before any rule is read.
  LocalTree found;
  return ntlookup(key, env.Share(), &found) && Then([&] { type = found.Take(); });
}

// The exit of a level or a factor: its environment, expression and type go
// to the caller's boxes.
template <class Frame>
bool ExitWith(Frame& nt, Value& x, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  // The three references are given up here, so x must not be used after this call.
  return nt.Exit(OutTable(env_out, std::move(x.env)), OutTree(expr_out, std::move(x.expr)),
                 OutTree(type_out, std::move(x.type)));
}

// The empty bt: "<>", the empty subtree list and the absent decoration.
Ref<trees> EmptyTree() { return BuildNode(code::kBt, nullptr, Ref<trees>(), Ref<trees>(), Ref<trees>()); }

// { op right [error k] }: every operand bool, the result or(x, y) or an(x, y)
// of the bool type; without an operator the left operand unchanged.
template <class Frame>
bool BoolChain(Frame& nt, int32_t op, int32_t node, Level right, const Ref<trees>& env, Value& x) {
  // The left operand's type is tested only once an operator has matched. That lets an int
  // expression such as 1+2 climb through the boolean levels untouched, while 1 & b fails under
  // message 1.
  return nt.Star([&] {
    Value y;
    return MatchToken(op) && nt.Err(1) && ntchecktype(kTypeBool, x.type.Share(), env.Share()) &&
           Read(right, 0, x.env, y) && ntchecktype(kTypeBool, y.type.Share(), env.Share()) &&
           TypeOf(kTypeBool, env, x.type) && Then([&] {
             // x changes only now, after both operands have passed. The next round takes this
             // result as its left operand, so a & b & c becomes an(an(a, b), c).
             x.env = std::move(y.env);
             x.expr = BuildNode(node, nullptr, std::move(x.expr), std::move(y.expr));
           });
  });
}

// op [error k] right, both int: x := node(x, y); the type stays the left one's.
// The right operand's type is checked in the received environment, or in the
// one after it (the multiplicative level).
enum CheckIn : bool { kReceived, kAfter };
template <class Frame>
bool IntStep(Frame& nt, int32_t op, int32_t k, int32_t node, Level right, CheckIn in, const Ref<trees>& env,
             Value& x) {
  Value y;
  // The token is tested first, so another operator just fails this step and the caller can try its
  // next alternative. From Err(k) on, a wrong operand counts as an error under the caller's
  // number.
  return MatchToken(op) && nt.Err(k) && ntchecktype(kTypeInt, x.type.Share(), env.Share()) &&
         Read(right, 0, x.env, y) && ntchecktype(kTypeInt, y.type.Share(), in == kAfter ? y.env.Share() : env.Share()) &&
         Then([&] {
           // 7-2-1 comes through here twice: x is su(7, 2) after the first step and su(su(7, 2),
           // 1) after the second. x.type needs no update, as it was just checked to be int.
           x.env = std::move(y.env);
           x.expr = BuildNode(node, nullptr, std::move(x.expr), std::move(y.expr));
         });
}

// Shared by ntgexpn and ntboolterm, which both use error number 1 alone.
constexpr ErrMessage kBoolValueExpected[] = {{1, "boolean expression value expected here"}};

}  // namespace

// boolex -> "otherwise" [error 1] prior = 0 | [error 2] gexpn of the very bool tree
bool ntboolex(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out) {
  NtFrame nt("ntboolex", boolex_err, AsInt(prior), AsTable(env.get()));
  Value x;
  Ref<trees> boolean;
  nt.ok = nt.Alt(
      [&] {
        // An identifier the caller already took cannot precede "otherwise", so a nonzero prior is
        // an error here. The result has the same shape as the constant that kKeywords gives for
        // kTrue.
        return MatchToken(tok::kOtherwise) && nt.Err(1) && prior == 0 && TypeOf(kTypeBool, env, boolean) &&
               Then([&] { x = {env.Share(), BuildNode(code::kCn, fnmakeinttree(1), std::move(boolean)), nullptr}; });
      },
      [&] {
        // The types are compared by address, so an equal copy of the bool tree is refused.
        // BoolChain and compare fit this because they take the result type from the table instead
        // of building one.
        return nt.Err(2) && Read(&ntgexpn, prior, env, x) && TypeOf(kTypeBool, x.env, boolean) &&
               x.type.get() == boolean.get();
      });
  return nt.Exit(OutTable(env_out, std::move(x.env)), OutTree(expr_out, std::move(x.expr)));
}

bool boolex_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "syntax error"},
      {2, "boolean assertion expression expected"},
  };
  return ErrorCompanion(k, kMessages);
}

// gexpn -> boolterm { backquote [error 1] boolterm }
bool ntgexpn(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  NtFrame nt("ntgexpn", gexpn_err, AsInt(prior), AsTable(env.get()));
  Value x;
  // Each operand is a whole boolterm, so a, backquote, b & c gives or(a, an(b, c)).
  nt.ok = Read(&ntboolterm, prior, env, x) && BoolChain(nt, tok::kBackquote, code::kOr, &ntboolterm, env, x);
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool gexpn_err(int32_t k) { return ErrorCompanion(k, kBoolValueExpected); }

// boolterm -> boolfact { "&" [error 1] boolfact }
bool ntboolterm(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  NtFrame nt("ntboolterm", boolterm_err, AsInt(prior), AsTable(env.get()));
  Value x;
  // The operands are boolfacts, so each may carry its own "~" or comparison: ~a & b gives
  // an(no(a), b).
  nt.ok = Read(&ntboolfact, prior, env, x) && BoolChain(nt, tok::kAmpersand, code::kAn, &ntboolfact, env, x);
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool boolterm_err(int32_t k) { return ErrorCompanion(k, kBoolValueExpected); }

// boolfact -> "~" prior < 1 [error 1] boolfact | sexpn [("=" [error 2] | "<" [error 3] | ">" [error 4] | "#" [error 5]) sexpn [error 6]]
bool ntboolfact(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  NtFrame nt("ntboolfact", boolfact_err, AsInt(prior), AsTable(env.get()));
  Value x;
  // Each operator has its own number for a bad right operand, and all four share 6 for a type
  // mismatch. The right side is read with prior 0, because the prior identifier was used up by the
  // left side.
  auto compare = [&](int32_t op, int32_t k, int32_t node) {
    Value y;
    // Operands of any one type may be compared; this level does not ask for int, not even for "<"
    // and ">". The type of x becomes bool only after ntsameType has used the old one.
    return MatchToken(op) && nt.Err(k) && Read(&ntsexpn, 0, x.env, y) && nt.Err(6) &&
           ntsameType(x.type.Share(), y.type.Share()) && TypeOf(kTypeBool, y.env, x.type) && Then([&] {
             x.env = std::move(y.env);
             x.expr = BuildNode(node, nullptr, std::move(x.expr), std::move(y.expr));
           });
  };
  nt.ok = nt.Alt(
      [&] {
        // The recursion reads a whole boolfact, comparison included, so ~a = b becomes no(eq(a,
        // b)). The type of x can stay, since it was just checked to be bool.
        return MatchToken(tok::kTilde) && prior < 1 && nt.Err(1) && Read(&ntboolfact, prior, env, x) &&
               ntchecktype(kTypeBool, x.type.Share(), x.env.Share()) &&
               Then([&] { x.expr = BuildNode(code::kNo, nullptr, std::move(x.expr)); });
      },
      [&] {
        // Opt takes one comparison and no chain: in a < b < c the second "<" is left unread for
        // the caller. Without an operator the sexpn keeps its own type, bool or not.
        return Read(&ntsexpn, prior, env, x) &&
               nt.Opt([&] { return compare(tok::kEquals, 2, code::kEq); },
                      [&] { return compare(tok::kLess, 3, code::kLs); },
                      [&] { return compare(tok::kGreater, 4, code::kGr); },
                      [&] { return compare(tok::kHash, 5, code::kNe); });
      });
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool boolfact_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "boolean expression value expected here"},
      {2, "another expression value expected here"},
      {3, "another expression value expected here"},
      {4, "another expression value expected here"},
      {5, "another expression value expected here"},
      {6, "can't compare attribute values of different types"},
  };
  return ErrorCompanion(k, kMessages);
}

// sexpn -> ["+" [error 1] | "-" [error 2]] iterm { "+" [error 3] iterm | "-" [error 4] iterm }
bool ntsexpn(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  NtFrame nt("ntsexpn", sexpn_err, AsInt(prior), AsTable(env.get()));
  Value x;
  auto signed_term = [&](int32_t sign, int32_t k) {
    // prior < 1 stops a sign from being tried once the caller has taken an identifier. For a - b
    // with a already taken, the "-" must be the binary operator of the loop below.
    return prior < 1 && MatchToken(sign) && nt.Err(k) && Read(&ntiterm, prior, env, x) &&
           ntchecktype(kTypeInt, x.type.Share(), x.env.Share());
  };
  nt.ok = nt.Alt([&] { return signed_term(tok::kPlus, 1); },
                 [&] {
                   // The sign covers the first iterm and nothing more: -2*3+4 gives ad(ng(mp(2,
                   // 3)), 4).
                   return signed_term(tok::kMinus, 2) &&
                          Then([&] { x.expr = BuildNode(code::kNg, nullptr, std::move(x.expr)); });
                 },
                 [&] { return Read(&ntiterm, prior, env, x); }) &&
          nt.Star([&] {
            // Both operators share one loop, so they have equal rank and group from the left in
            // any mix: a-b+c gives ad(su(a, b), c).
            return nt.Alt([&] { return IntStep(nt, tok::kPlus, 3, code::kAd, &ntiterm, kReceived, env, x); },
                          [&] { return IntStep(nt, tok::kMinus, 4, code::kSu, &ntiterm, kReceived, env, x); });
          });
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool sexpn_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "integer expression value expected here"},
      {2, "integer expression value expected here"},
      {3, "integer expression value expected here"},
      {4, "integer expression value expected here"},
  };
  return ErrorCompanion(k, kMessages);
}

// iterm -> factor { "*" [error 1] factor | "/" [error 2] factor | backslash [error 3] factor }
bool ntiterm(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  NtFrame nt("ntiterm", iterm_err, AsInt(prior), AsTable(env.get()));
  Value x;
  // A lone factor of any type passes through unchecked, since IntStep looks at types only after an
  // operator. With operators the grouping is from the left: 8*3/2 gives dv(mp(8, 3), 2).
  nt.ok = Read(&ntfactor, prior, env, x) && nt.Star([&] {
    return nt.Alt([&] { return IntStep(nt, tok::kStar, 1, code::kMp, &ntfactor, kAfter, env, x); },
                  [&] { return IntStep(nt, tok::kSlash, 2, code::kDv, &ntfactor, kAfter, env, x); },
                  [&] { return IntStep(nt, tok::kBackslash, 3, code::kMd, &ntfactor, kAfter, env, x); });
  });
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool iterm_err(int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "integer expression value expected here"},
      {2, "integer expression value expected here"},
      {3, "integer expression value expected here"},
  };
  return ErrorCompanion(k, kMessages);
}

namespace {

// The keyword constants: the token, the key of the type, the value.
struct Keyword {
  int32_t token;
  MoxTypeCode key;
  int32_t value;
};
// A row becomes cn[value](type). Four rows share the value 0, so the type child is what tells one
// of these constants from another.
constexpr Keyword kKeywords[] = {
    {tok::kFalse, kTypeBool, 0}, {tok::kTrue, kTypeBool, 1},   {tok::kEmpty, kTypeSet, 0},
    {tok::kVacant, kTypeTable, 0}, {tok::kNome, kTypeStr, 0},
};

// Code generation writes at most eight subtrees of a constructor.
constexpr int32_t kMostSubtrees = 8;

}  // namespace

// factor -> prior > 0 (":" [error 1] factor [error 2] (new vr | [error 3] at of that type) | reference)
//         | "<>" | "<" [error 7] node { factor [error 10] [error 8] } [error 9] ">" ["%" sexpn]
//         | keyword | NUMBER | ident ("@" [error 17] in U | [error 18] not in U) continuation
//         | "(" gexpn [error 19] ")"
bool ntfactor(int32_t prior, Ref<trees> env, __tree__* env_out, __tree__* expr_out, __tree__* type_out) {
  int32_t named = 0;  // the name message 2 spells
  // The companion reads named when an error is raised, not when the frame is built, so named_tree
  // must set it before Err(2). named is declared first so that it outlives the frame.
  NtFrame nt("ntfactor", [&named](int32_t k) { return factor_err(named, k); }, AsInt(prior), AsTable(env.get()));
  Value x;
  // Gives the factor's tree the prior identifier as its name. The result is ca(as(expr, type,
  // target, -), target): the assignment, followed by the target that stands for the value.
  auto named_tree = [&] {
    Value v;
    AttrEnv e;
    LocalInt defined;
    LocalTree longer, packed;
    Ref<trees> target, table;
    // The right side is read first, and the defined set comes from the environment it leaves. A
    // name defined inside it therefore counts too: a: <n a: b> fails at the outer a with message
    // 2.
    return MatchToken(tok::kColon) && nt.Err(1) && Read(&ntfactor, 0, env, v) && e.Unpack(v.env.Share()) &&
           Then([&] { named = prior; }) && nt.Err(2) && fnnotinset(prior, e.defined) &&
           fnaddset(prior, e.defined, &defined) &&
           nt.Alt(
               [&] {
                 // A name the table does not hold gets a new vr node that carries the factor's
                 // type, and the longer table is kept aside until the alternative has succeeded.
                 return fnnothere(prior, e.table.Share()) &&
                        Then([&] { target = BuildNode(code::kVr, fnmakestrtree(prior), v.type.Share()); }) &&
                        fnlxintoat2(prior, e.table.Share(), target.Share(), &longer) &&
                        Then([&] { table = longer.Take(); });
               },
               [&] {
                 // A name already in the table can be assigned only if its entry is an at node
                 // whose type matches the factor's; the table then stays as it is. Anything else
                 // ends in message 3.
                 LocalTree entry;
                 return nt.Err(3) && fnfrmlexval(prior, e.table.Share(), &entry) &&
                        IsCode(entry.get(), code::kAt) &&
                        comparetree(ChildOf(entry.get(), TypeChildOf(code::kAt)), v.type.Share()) && Then([&] {
                          target = entry.Take();
                          table = e.table.Share();
                        });
               }) &&
           Then([&] {
             // The table and the defined set change together, after one of the alternatives has
             // succeeded. Pack must follow, because callers see only the packed form; the updated
             // set is passed on unchanged.
             e.table = std::move(table);
             e.defined = defined.value;
           }) &&
           e.Pack(&packed) && Then([&] {
             // target goes into two nodes, so the assignment takes a shared reference and the ca
             // node below may take the last one by move.
             Ref<trees> assign = BuildNode(code::kAs, nullptr, std::move(v.expr), v.type.Share(), target.Share(),
                                           Ref<trees>());
             x = {packed.Take(), BuildNode(code::kCa, nullptr, std::move(assign), std::move(target)),
                  std::move(v.type)};
           });
  };
  auto reference = [&](int32_t name) {
    LocalTree e, entry, type;
    return ntfactName(name, env.Share(), &e, &entry, &type) &&
           Then([&] { x = {e.Take(), entry.Take(), type.Take()}; });
  };
  // <n a b> % d gives bt[ordinal](ca[2](ca[1](-, a), b), nn(d, type, tree), name), where "-" is
  // the empty bt and the ordinal and name come from the co entry of n.
  auto constructor = [&] {
    LocalInt node;
    LocalTree entry;
    // at is the environment as it moves through the subtrees and the decoration. list and
    // decoration start as the empty bt, so an omitted part is still a node and not null.
    Ref<trees> tree, ordinal, node_name, list = EmptyTree(), decoration = EmptyTree(), at = env.Share();
    int32_t k = 1;
    return MatchToken(tok::kLess) && TypeOf(kTypeTree, env, tree) && nt.Err(7) && MachTok3(&node) &&
           ntlookup(node.value, env.Share(), &entry) && IsCode(entry.get(), code::kCo) && Then([&] {
             ordinal = DecorationOf(entry.get());
             node_name = ChildOf(entry.get(), 2);
           }) &&
           nt.Star([&] {
             Value s;
             // The limit is tested after a factor has been read, so eight pass and a ninth arrives
             // with k = 9 and fails under message 10. Err(8) must come after that test, or the two
             // errors would be reported under the wrong numbers.
             return Read(&ntfactor, 0, at, s) && nt.Err(10) && k <= kMostSubtrees && nt.Err(8) &&
                    ntsameType(tree.Share(), s.type.Share()) && Then([&] {
                      at = std::move(s.env);
                      list = BuildNode(code::kCa, fnmakeinttree(k), std::move(list), std::move(s.expr));
                      ++k;
                    });
           }) &&
           nt.Err(9) && MatchToken(tok::kGreater) && nt.Opt([&] {
             Value d;
             // The decoration is a sexpn, so it takes in "+" and "*" but stops before a
             // comparison. Its type is stored beside it in the nn node and not checked here.
             return MatchToken(tok::kPercent) && Read(&ntsexpn, 0, at, d) && Then([&] {
                      at = std::move(d.env);
                      decoration = BuildNode(code::kNn, nullptr, std::move(d.expr), std::move(d.type), tree.Share());
                    });
           }) &&
           Then([&] {
             x = {std::move(at),
                  BuildNode(code::kBt, std::move(ordinal), std::move(list), std::move(decoration), std::move(node_name)),
                  std::move(tree)};
           });
  };
  auto keyword = [&] {
    for (const Keyword& word : kKeywords) {
      // The first matching token decides: if its type cannot be found, the whole alternative fails
      // and the remaining rows are not tried.
      if (MatchToken(word.token)) {
        Ref<trees> type;
        return TypeOf(word.key, env, type) && Then([&] {
                 x = {env.Share(), BuildNode(code::kCn, fnmakeinttree(word.value), type.Share()), type.Share()};
               });
      }
    }
    return false;
  };
  auto identifier = [&] {
    LocalInt name;
    AttrEnv e;
    // The "@" mark and the updated set must agree: a marked name has to be in the set, and an
    // unmarked one must not be.
    return MachTok3(&name) && e.Unpack(env.Share()) &&
           nt.Alt([&] { return MatchToken(tok::kAt) && nt.Err(17) && fninset(name.value, e.updated); },
                  [&] { return nt.Err(18) && fnnotinset(name.value, e.updated); }) &&
           nt.Alt(
               [&] {
                 // With prior 0 the identifier goes back into ntfactor as the prior, where a
                 // following ":" makes it a named tree and anything else a reference. A negative
                 // prior skips this step, so a ":" after the name is not taken here.
                 LocalTree e2, expr, type;
                 return prior == 0 && ntfactor(name.value, env.Share(), &e2, &expr, &type) &&
                        Then([&] { x = {e2.Take(), expr.Take(), type.Take()}; });
               },
               [&] { return reference(name.value); });
  };
  // An identifier the caller already took comes first, because it stands before everything still
  // unread.
  nt.ok = nt.Alt([&] { return prior > 0 && nt.Alt(named_tree, [&] { return reference(prior); }); },
                 [&] {
                   Ref<trees> tree;
                   return MatchToken(tok::kLessGreater) && TypeOf(kTypeTree, env, tree) &&
                          Then([&] { x = {env.Share(), EmptyTree(), std::move(tree)}; });
                 },
                 constructor, keyword,
                 [&] {
                   LocalInt number;
                   Ref<trees> type;
                   return MachTok4(&number) && TypeOf(kTypeInt, env, type) && Then([&] {
                            x = {env.Share(), BuildNode(code::kCn, fnmakeinttree(number.value), type.Share()),
                                 type.Share()};
                          });
                 },
                 identifier,
                 [&] {
                   // Parentheses restart at the loosest expression level and add no node, so
                   // (1+2)*3 gives mp(ad(1, 2), 3).
                   return MatchToken(tok::kLeftParen) && Read(&ntgexpn, 0, env, x) && nt.Err(19) &&
                          MatchToken(tok::kRightParen);
                 });
  return ExitWith(nt, x, env_out, expr_out, type_out);
}

bool factor_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "tree expression value expected here"},
      {2, "tree name ", kSpellName, " already defined"},
      {3, "invalid node name"},
      {7, "invalid node name"},
      {8, "subtrees must be tree type"},
      {9, "invalid subtree or missing close '>'"},
      {10, "too many subtrees in tree constructor"},
      {17, "invalid use of iterator"},
      {18, "invalid use of iterator"},
      {19, "ill-formed expression syntax, looking for ')'"},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
