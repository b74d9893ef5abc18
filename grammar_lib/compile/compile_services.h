// Library services that generated grammar code reaches through the
// compiler's magic functions: progress on the status line, a check point,
// the modifier keys, the date and time, compile options, phase logging and
// small arithmetic helpers. Services with a box store into it when it is not
// null (a null box makes fnmin, fnmax, fnand and fncompileoption answer
// false); all answer true otherwise.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// At Debugging > 6 "*tcheckpoint." to the debug channel; polls; a pending
// abort aborts.
bool fntcheckpoint();
// "n " and the quoted text of string id on the status line with the time,
// at most once a second unless forced.
bool fnmonitor(int32_t force, int32_t n, int32_t id);
// "n m" (only n when m is 0) on the status line, at most once a minute
// unless forced.
bool fnpacify(int32_t force, int32_t n, int32_t m);
// Polls; a pending abort aborts; then the next line written to the output
// becomes a status line.
bool fnmsgout();
// box := the modifier field & 31 (1 Caps Lock, 2 Shift, 4 Control, 8 the
// application key, 16 Alt).
bool fnmodkeys(__int__* box);
// date := years since 2000 * 10000 + month * 100 + day; time := hours *
// 10000 + minutes * 100 + seconds (local time).
bool fndatetime(__int__* date, __int__* time);
// box := CompileOption(n); at Debugging > 0 logs " ** compileopt #".
bool fncompileoption(int32_t n, __int__* box);
// Phase logging: tracing on for the phase LogPhase names (at
// PreMortemLevel), off again for the next one; a negative phase may first
// ask which phase to log; LogPhase + 1000 turns the scanner trace on.
bool fnphasedlog(int32_t phase);
bool fnmin(int32_t a, int32_t b, __int__* box);
bool fnmax(int32_t a, int32_t b, __int__* box);
bool fnand(int32_t a, int32_t b, __int__* box);
// The near-subtree bound := n (0 while Caps Lock and Shift are held); box :=
// n > 0 and NearSubTree(n, t, t) > 0. Consumes t.
bool fnnearsub(int32_t n, Ref<trees> t, __bool__* box);
bool fnlevel2(__int__* box);

// The monitor and pacify times back to 0 (the library reset).
void ResetServiceTimes();

}  // namespace mox
