// Scanner rules: one token of the generated scanner per rule,
//
//   name ("^" attribute ":" type)* [NUMBER STRING+] "->" expression
//        ("->" expression)* ";"
//
// The token number is the smallest positive one not in the token set C, the
// accept state D + 1 is taken before any state of the expressions; every
// expression starts in state 0 and ends in an empty move to the accept state,
// which the list then marks with the token. The token's name stays defined;
// its attributes and scanner attributes vanish at the ";". A reserved-word
// clause N adds its strings' characters to the reserved-word characters of
// the scanner information and makes the result N x 256 + the token number
// (32-bit wrap), else the result is 0.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// False, taking nothing, when no identifier that is no reserved word comes.
bool ntscanrule(Ref<trees> environment, __int__* result, __tree__* environment_out);

// 1 "token name " + the name + " already defined", 4 "ill-formed scanner
// token syntax, looking for '->'", 6 "looking for ';' after scanner rule".
bool scanrule_err(int32_t name, int32_t k);

}  // namespace mox
