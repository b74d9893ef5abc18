// Numbering actions in the scanner action catalogue: an action equal to
// one already catalogued gets its number, any other a new entry on top of
// the chain. The catalogue is the definition list's second child, entries
// ac[n](older, action) newest first; number 1 is the end-of-input action
// tr[1](-), which always goes in anew and sits directly below the top. The
// machine builder numbers its token and transition actions here.
#pragma once

#include <cstdint>

#include "grammar_lib/boxes.h"
#include "grammar_lib/trees.h"
#include "runtime/ref.h"

namespace mox {

// A null action: entry null, number 0. Otherwise the entry and number of an
// equal catalogued action, or of a new one (ntNewAction), after which a code
// above 0 goes to ntActLog. True.
bool ntenumAct(int32_t code, Ref<trees> list, Ref<trees> action, __tree__* entry, __int__* number);
bool enumAct_err(int32_t k);

// Adds the action to the catalogue of the list (replaced in place): number
// 1 below the top for the end-of-input action, else the top's number plus
// 1 (2 in an empty catalogue). A list that is not lx, or whose chain is not
// headed by an ac entry, ends the compile ("OopsFail !13").
bool ntNewAction(Ref<trees> action, __tree__* entry, __int__* number, Ref<trees> list);
bool NewAction_err(int32_t k);

// The newest entry, searching an lx node through its second child, whose
// node equals the action, or whose action matches the action (or the
// action's own action when it is an ac entry); false when none.
bool ntFindAction(Ref<trees> action, __tree__* entry, __int__* number, Ref<trees> list);
bool FindAction_err(int32_t k);

// Two lc joins of matching parts, two fn calls without arguments and
// receivers of one function number, or trees equal in depth.
bool ntMatchTree(Ref<trees> a, Ref<trees> b);
bool MatchTree_err(int32_t k);

// The join of two actions, first then second. One of them null: the other
// as entry; with flag 1, when the catalogue holds that very entry, its
// number (and the item "TM" 0 "+" n ... of ntcatalogy), else number 0 and
// tracing off. Both given: the catalogue entry of lc(first, second) (found
// again when the same two are joined later) and its number; with flag 1 and
// tracing on, the item of both parts' numbers when both are catalogued as
// themselves. True.
bool ntCatAct(bool flag, Ref<trees> list, Ref<trees> first, Ref<trees> second, __tree__* entry, __int__* number);
bool CatAct_err(int32_t k);

// On the debug channel: "TM" first "+" second "=" result ";" and a blank;
// then Debugging := level. True.
bool ntcatalogy(int32_t level, int32_t first, int32_t second, int32_t result);
bool catalogy_err(int32_t k);

}  // namespace mox
