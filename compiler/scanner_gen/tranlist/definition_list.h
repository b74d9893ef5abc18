// The definition list (TranList): one lx(definition chain, action chain)
// node per compile, which every writer replaces in place, so every holder
// of the list sees the change. The definition chain is linked through child
// 1 of its entries, newest first:
//
//   tr[value](next, from, to, chars, action)   a transition of the scanner's
//       nondeterministic machine: int leaves of the states, the set leaf of
//       its characters (empty: an empty move), the action (or -); value is
//       the token code of the rule that made it (0: ignore clause, quoted
//       tokens)
//   tk[token](next, final, no[name])           a scanner token rule: its tk
//       node from the symbol table, its final state, its name's string id
//   tk[token](next, final, st[code])           a quoted token of a parser rule
//   nt[name](next, definition)                 a rule definition
//   nc[caller](next, call)                     a call: the calling rule's
//       name and the call node
//
// The writers leave child 2 (the action catalogue) as it is. Each is a
// nonterminal without messages: a list that is not lx (or a call's rule
// that is not nt) makes it false and changes nothing.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// A new list: lx(-, -).
Ref<trees> NewTranList();

bool ntnewtran(int32_t from, int32_t to, int32_t chars, Ref<trees> action, int32_t value, Ref<trees> list);
bool ntnewtranTkNo(int32_t final_state, int32_t name, Ref<trees> token, Ref<trees> list);
bool ntnewtranTK(Ref<trees> final_state, int32_t token_code, Ref<trees> token, Ref<trees> list);
bool ntnewtranNT(Ref<trees> definition, int32_t name, Ref<trees> list);
bool ntnewnonterminalcall(Ref<trees> call, Ref<trees> rule, Ref<trees> list);

bool newtran_err(int32_t k);
bool newtranTkNo_err(int32_t k);
bool newtranTK_err(int32_t k);
bool newtranNT_err(int32_t k);
bool newnonterminalcall_err(int32_t k);

}  // namespace mox
