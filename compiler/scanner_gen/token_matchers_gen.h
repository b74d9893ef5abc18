// The token matchers of the generated parser: one MachTok function per
// scanner token rule, in token-list order, each after an empty line. A
// matcher takes the current token when its code is the rule's and it is no
// reserved word, copies the attributes the token action saved into its box
// parameters, traces and reads the next token. Compile thread only.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox::scanner_gen {

// mtokgen(int mode) on the token list tk[tk[T](attributes)](next, -,
// no[name]): full matchers for mode 1, prototype lines for any other mode.
// The list is walked as a loop, so a list of any length costs one
// nonterminal level. False at an entry of another shape, after the ones
// before it were written.
bool ntmtokgen(int32_t mode, Ref<trees> list);
// No messages.
bool mtokgen_err(int32_t k);

}  // namespace mox::scanner_gen
