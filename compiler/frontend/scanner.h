// The compiler's own scanner: Getoken runs the state table one character
// behind the input. The transition is chosen by the lookahead ScanNextCh;
// the action of the transition works on LastCharacter (string_table.h), the
// character before it. A token is therefore recognised when the character
// after it arrives, and the same transition already moves on for that
// character, so no character is read twice. The token lands in NexToken
// (token_match.h) and its value in the token values below. Compile thread
// only.
#pragma once

#include <cstdint>

namespace mox {

// The state of the machine; 0 is the start state.
extern int32_t CurrentState;
// The lookahead character, 0 to 255; NUL stands for a line end and for the
// end of input.
extern int32_t ScanNextCh;
// Scanning has ended (end of input, or a character of class 0): every
// Getoken gives -1 without reading until InitzScanner clears it.
extern bool badChar;
// The scanner's error number: 0 at the start of Getoken and of every action
// procedure; no action of this scanner sets another.
extern int32_t errnx;

// The token values, each kept until the next token of its kind: the number
// accumulator (unsigned, so that it wraps in 32 bits), the value of the last
// NUMBER, the string id of the last IDENT, the string id and quote flag (1
// double, 0 single quotes) of the last STRING.
extern uint32_t NumAccum;
extern int32_t NumberValue;
extern int32_t IdentValue;
extern int32_t StringValue;
extern int32_t QuoteValue;

// Reads characters until an action sets NexToken; -1 at once once badChar is
// set. A pending abort is honoured first.
void Getoken();

// The action procedures: ActSetk runs the actions 16k to 16k + 15; any other
// number does nothing there. Each library call in an action is a step: when
// it fails the rest of the action is skipped, except the closing
// badChar := true or accumulator := 0 of a variant.
void ActSet0(int32_t action);
void ActSet1(int32_t action);
void ActSet2(int32_t action);
void ActSet3(int32_t action);
void ActSet4(int32_t action);
void ActSet5(int32_t action);
void ActSet6(int32_t action);
void ActSet7(int32_t action);

// The scanner's globals and token values back to 0 (tests; the program
// starts with them so).
void ResetScannerState();

}  // namespace mox
