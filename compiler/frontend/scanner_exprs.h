// Scanner regular expressions: the expressions of scanner rules and of the
// ignore clause. They build no tree: every term hands out new states from the
// environment's state counter D (a new state is D + 1) and puts its moves on
// the definition list with ntnewtran, each carrying the caller's token number.
// A caller gives the start state and gets the end state back.
//
//   term "c"            f -> x on {c}
//   term "a".."z"       f -> x on the first character and, after it, those
//                       from 32 up to the end (the end above the start)
//   term [a; b]         the actions catalogued, then f -> x with their join
//   term ( e )          f -> n, e from n to its end e', and with a suffix
//                       e' -> x, then "*" e' -> n, n -> e'; "+" e' -> n;
//                       "?" n -> e' (without one the term ends in e')
//   a | b               both from the start; b's end -> a's end, where an
//                       empty a ends in a new state x entered by start -> x
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// scanre -> scanalt { "|" scanalt }: always true.
bool ntscanre(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
              __int__* end_state);
// scanalt -> { scanterm }: always true; no term ends where it starts.
bool ntscanalt(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
               __int__* end_state);
// One group, character, range or action block; false, taking nothing, when
// none starts at the next token.
bool ntscanterm(Ref<trees> environment, int32_t start, int32_t token, __tree__* environment_out,
                __int__* end_state);
// A STRING of no character (0) or one (its byte value); a longer one is
// taken and fails.
bool ntquotedchar(__int__* character);

// No messages.
bool scanre_err(int32_t k);
bool scanalt_err(int32_t k);
bool quotedchar_err(int32_t k);
// 1 "ill-formed scanner syntax, looking for ')'", 2 "ordered quoted char
// range end expected here", 3 "looking for semantic action code or ]".
bool scanterm_err(int32_t k);

}  // namespace mox
