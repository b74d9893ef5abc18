// Token matching of generated parsers. The scanner object produces one token
// at a time into the library globals; MatchToken accepts the expected token
// (or a reserved word of that code), counts it for the no-backtracking rule
// of generated code, and asks the scanner for the next token.
#pragma once

#include <cstdint>

#include "grammar_lib/compile/library_classes.h"
#include "runtime/objects/ref.h"

namespace mox {

// The code of the current token (set by the scanner; -1 at end of input).
extern int32_t NexToken;
// Tokens taken in the current group of the running nonterminal.
extern int32_t Taken;
// The scanner object: the generated program's, derived from __Getoken__.
extern Ref<__Getoken__> Gitoken;
// The compiler object whose slot 2 runs the goal: the generated program's,
// derived from __Moxgem__; the compile driver calls it.
extern Ref<__Moxgem__> RunMe;

// The match trace: " M", "=" for code > 0, the current token; with NoisyScan
// also the code, the id of the last text and its separator.
void SayMach(int32_t code);

// True when the current token has the code, or when the last text entered
// is a reserved word of that code (never for code 0), which is then used up.
// Taken := max(Taken, 0) + 1 and the scanner reads the next token. False
// otherwise, with nothing taken.
bool MatchToken(int32_t code);

// Back to the start state: no current token, no last text, no last
// character or match result, no reserved-word list. The scanner object stays.
void ResetTokenState();

}  // namespace mox
