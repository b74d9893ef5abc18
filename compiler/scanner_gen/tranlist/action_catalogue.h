// The scanner action catalogue: every distinct action of a grammar's
// scanner gets one number, so that equal actions written in different
// places share it. The catalogue is the definition list's second child,
// entries ac[n](older, action) newest first; number 1 is the end-of-input
// action tr[1](-), which always goes in anew and sits directly below the
// top; every other action gets the top's number plus 1 (2 in an empty
// catalogue). Numbers are never changed and entries never removed.
//
// The front end numbers the actions of scanner terms and joins them; the
// scanner generator numbers its token and transition actions, joins the
// actions of consecutive moves, and logs entries on the debug channel.
// The searches along the chain are loops, so a catalogue of any length
// costs one nonterminal level.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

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

// entry := the newest entry numbered n, searching an lx node through its
// second child and an ac entry through its first; false when none has it.
bool ntFindNumAct(int32_t n, __tree__* entry, Ref<trees> list);
bool FindNumAct_err(int32_t k);

// On the debug channel, tried in order: a code above 0 other than 8 only
// turns tracing off (not logged); code 8: a line end, "Log#8 " and the log
// of the number with code -1; a number from 1: "Act#" n, an "@" per ac level
// taken off the entry found, a blank and the action through ntTreeSee at
// trace level 1 (logged when found); a set above 0: "Set#" id and the log of
// each element until one is not logged (logged); otherwise "Not#" (and the
// number when the set is 0, not logged). Codes 0 start with a line end.
// Debugging and NoisyScan are 0 afterwards. True.
bool ntActLog(int32_t code, int32_t set, int32_t number, Ref<trees> list, __bool__* logged);
bool ActLog_err(int32_t k);

}  // namespace mox
