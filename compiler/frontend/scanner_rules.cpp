#include "compiler/frontend/scanner_rules.h"

#include <utility>

#include "compiler/frontend/scanner_exprs.h"
#include "compiler/frontend/source_line.h"
#include "compiler/frontend/token_codes.h"
#include "compiler/frontend/token_matchers.h"
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/definition_list.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "compiler/semantics/attr_env.h"
#include "compiler/semantics/rule_heads.h"
#include "compiler/semantics/types.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/tables/token_match.h"
#include "grammar_lib/trees/tree_boxes.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

// What one rule keeps while it is read.
struct Rule {
  int32_t name = 0;
  int32_t token = 0;
  int32_t accept = 0;
  int32_t result = 0;
  int32_t reserved = 0;       // the reserved-word characters (set id)
  Ref<trees> entry;           // the token's tk node in the table
  Ref<trees> start;           // the environment at the rule's start
  Ref<trees> head;            // the environment after the attributes
  Ref<trees> attributes;      // their chain, newest first
  Ref<trees> env;             // the environment after the expressions
};

// e := e with the token's name entered and defined, its number in the token
// set and the accept state taken.
bool TakeToken(AttrEnv& e, Rule& r) {
  LocalTree table;
  LocalInt token, defined, codes;
  return fnnotinset(r.name, e.defined) && Then([&] { r.entry = BuildNode(code::kTk, nullptr); }) &&
         fnlxintoat(r.name, e.table.Share(), r.entry.Share(), &table) && FirstFreeInt(e.codes, &token) &&
         fnaddset(r.name, e.defined, &defined) && fnaddset(token.value, e.codes, &codes) && Then([&] {
           e.table = table.Take();
           e.defined = defined.value;
           e.codes = codes.value;
           r.token = token.value;
           r.accept = WrapAdd(e.states, 1);
           e.states = r.accept;
         });
}

// { derives }: the attribute chain and the environment after it.
template <class Frame>
bool Attributes(Frame& nt, Rule& r) {
  r.head = r.start.Share();
  return nt.Star([&] {
    LocalTree chain, env;
    return ntderives(r.attributes.Share(), r.head.Share(), r.token, &chain, &env) && Then([&] {
             r.attributes = chain.Take();
             r.head = env.Take();
           });
  });
}

// Every character of the string, from the last to the first, joins the set.
bool AddCharacters(int32_t text, int32_t& set) {
  LocalInt length;
  if (!fnlengthref(text, &length)) return false;
  for (int32_t i = length.value - 1; i >= 0; --i) {
    LocalInt ch, longer;
    if (!fncharat(i, text, &ch) || !fnaddset(ch.value, set, &longer)) return false;
    set = longer.value;
  }
  return true;
}

// [NUMBER STRING+]: result := N x 256 + token, the strings' characters.
template <class Frame>
bool ReservedWords(Frame& nt, Rule& r) {
  return nt.Opt([&] {
    LocalInt category;
    return MachTok4(&category) && Then([&] { r.result = WrapAdd(WrapMul(category.value, 256), r.token); }) &&
           nt.Plus([&] {
             LocalInt text;
             return MachTok2(&text, nullptr) && AddCharacters(text.value, r.reserved);
           });
  });
}

// scanre from 0 in env, then its end -> the accept state: reached := the
// environment after it.
bool Expression(const Rule& r, Ref<trees> env, Ref<trees>& reached) {
  LocalTree after;
  LocalInt end;
  AttrEnv e;
  return ntscanre(std::move(env), 0, r.token, &after, &end) && e.Unpack(after.Share()) &&
         ntnewtran(end.value, r.accept, 0, nullptr, r.token, std::move(e.list)) &&
         Then([&] { reached = after.Take(); });
}

// "->" scanre { "->" scanre }: each further one from a split of the head's
// environment, joined to the rest.
template <class Frame>
bool Expressions(Frame& nt, Rule& r) {
  return MatchToken(tok::kArrow) && Expression(r, r.head.Share(), r.env) && nt.Star([&] {
           LocalTree split, joined;
           Ref<trees> next;
           return MatchToken(tok::kArrow) && ntsplitalt(r.head.Share(), r.env.Share(), &split) &&
                  Expression(r, split.Take(), next) && ntjoinalt(r.env.Share(), std::move(next), &joined) &&
                  Then([&] { r.env = joined.Take(); });
         });
}

// The accept mark, the list traced once at level 1 (then both trace levels
// 0), every attribute defined on every path.
bool CloseRule(const Rule& r) {
  AttrEnv e;
  return e.Unpack(r.env.Share()) && ntnewtranTkNo(r.accept, r.name, r.entry.Share(), e.list.Share()) &&
         Then([] { Debugging = 1; }) && ntTreeSee(17, e.list.Share()) && Then([] {
           Debugging = 0;
           NoisyScan = 0;
         }) &&
         ntisdefined(e.defined, r.attributes.Share());
}

}  // namespace

// scanrule -> IDENT [error 1] { derives } [NUMBER STRING+] [error 4] "->" scanre { "->" scanre } [error 6] ";"
bool ntscanrule(Ref<trees> environment, __int__* result, __tree__* environment_out) {
  Rule r;
  NtFrame nt("ntscanrule", [&r](int32_t k) { return scanrule_err(r.name, k); }, AsTable(environment.get()));
  AttrEnv e;
  LocalInt name, equivalence, highest, reserved;
  LocalTree line, info, merged, chars;
  nt.ok = MachTok3(&name) && Then([&] { r.name = name.value; }) && ntSourceLineNumber(&line) &&
          ntProgress(0, r.name) && e.Unpack(std::move(environment)) &&
          ntgetscaninfo(e.table.Share(), &info, &equivalence, &highest, &reserved) &&
          Then([&] { r.reserved = reserved.value; }) && nt.Err(1) && TakeToken(e, r) && e.Pack(&merged) &&
          Then([&] { r.start = merged.Take(); }) && Attributes(nt, r) &&
          ntredecorate(r.token, r.attributes.Share(), r.entry.Share()) && ReservedWords(nt, r) && nt.Err(4) &&
          Expressions(nt, r) && nt.Err(6) && MatchToken(tok::kSemicolon) && CloseRule(r) &&
          ntdatamerge(r.start.Share(), r.env.Share(), &merged) && fnsettree(r.reserved, &chars) &&
          ntputscaninfo(3, nullptr, equivalence.value, r.token, chars.Take(), nullptr, info.Take());
  return nt.Exit(OutInt(result, r.result), OutTable(environment_out, merged.Take()));
}

bool scanrule_err(int32_t name, int32_t k) {
  static constexpr ErrMessage kMessages[] = {
      {1, "token name ", kSpellName, " already defined"},
      {4, "ill-formed scanner token syntax, looking for '->'"},
      {6, "looking for ';' after scanner rule"},
  };
  return ErrorCompanion(k, kMessages, name);
}

}  // namespace mox
