// Building the nondeterministic machine (NDFSM) from the definition list.
// One walk goes down the definition chain, newest entry first: every
// transition's character set refines a partition of the characters into
// blocks (sets of codes 0 to 255, and 256 for the end of input). At the end
// of the chain the partition is final: the remainder block (the non-blank
// characters that no small set claimed, stored negated so that it comes
// first) is added, and a block's class is its position in the partition.
// On the way back, oldest entry first after the class-0 move, every
// transition and every token end goes into the NDFSM table with its class
// set and its action number. The walk keeps its pending entries on a stack
// of its own, so a chain of any length costs one nonterminal level.
//
// Both functions take the same twelve parameters: mode, depth, the list
// (whose catalogue numbers the actions), the unclaimed set, the partition;
// out the halt class, the final partition, the last action entry and its
// number, the token list, the first rule's name; and the position walked.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// The walk from the position: an lx head (its definition chain), tr, tk,
// nt and nc entries, the null end. Another node ends the compile
// ("OopsFail !12"). True when the walk succeeded; the outs only then.
bool ntscannerform(int32_t mode, int32_t depth, Ref<trees> catalogue, int32_t unclaimed, int32_t partition,
                   __int__* halt_class, __int__* final_partition, __tree__* action_entry, __int__* action_number,
                   __tree__* token_list, __int__* first_rule, Ref<trees> position);
// No messages.
bool scannerform_err(int32_t k);

// The same from a tr entry: it refines the partition, the rest of the chain
// is walked, and its transition goes into the table. A failure after the
// entry was read (a characters leaf that is no set, a failing append or a
// failure further down the chain) ends the compile with error 1.
bool ntscannertrans(int32_t mode, int32_t depth, Ref<trees> catalogue, int32_t unclaimed, int32_t partition,
                    __int__* halt_class, __int__* final_partition, __tree__* action_entry, __int__* action_number,
                    __tree__* token_list, __int__* first_rule, Ref<trees> position);
// 1: a line end and "Oops, scannertran failed...", then the abort.
bool scannertrans_err(int32_t k);

}  // namespace mox::scanner_gen
