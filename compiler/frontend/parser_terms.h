// Parser terms and literal tokens. A term is a scanner token named with the
// receivers of its attributes, a call or an action block (rule_calls.h), or
// a factor, a parenthesised group of alternatives or a literal, with an
// optional iteration:
//
//   token      tk[number](receivers, nn["name"])       can fail
//   literal    tk[code](-), code the literal's string id
//   F "*"      st(F)                                   unfailing
//   F "+"      pl(F)                                   can fail
//   F "?"      al(F, -)                                unfailing
//   F "$" lit  dl[code](F, tk[code](-), sl[line])      can fail
//   F          F                                       can fail
//
// A literal's first use makes its part of the scanner: one state on {0}
// for "", a reserved word when every character may stand in one, else a
// chain of one new state per character from state 0, the last accepting the
// code.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// parsterm(E) -> E', term, unfailing flag; false, taking nothing, when no
// term starts.
bool ntparsterm(Ref<trees> env, __tree__* env_out, __tree__* term_out, __bool__* unfailing_out);
// parsfact(E) -> E', factor.
bool ntparsfact(Ref<trees> env, __tree__* env_out, __tree__* factor_out);
// partoken(E) -> E', token tree, token code.
bool ntpartoken(Ref<trees> env, __tree__* env_out, __tree__* token_out, __int__* code_out);

// 1 "ill-formed parser rule syntax".
bool parsterm_err(int32_t k);
// 1 "ill-formed parser rule syntax, looking for ')'".
bool parsfact_err(int32_t k);
// 1 "literal token code already taken by a scanner token": a literal's
// string id is also the number of a scanner token, so the two would share a
// code.
bool partoken_err(int32_t k);

}  // namespace mox
