// The writers of generated text to the output channel: characters, numbers,
// truth values, hex digits and spelled string ids. While tracing (Debugging
// > 0 and no status line captured) what goes to the output is echoed to the
// debug channel. The string writers WriteS and WriteC are in output_channel.h.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"

namespace mox {

// Polls, ends the traced line, writes a newline; a captured error line
// starts again.
void WriteLx();

void WriteI(int32_t n);   // decimal
void WriteIs(int32_t n);  // decimal and a blank
// "true" or "false"; while tracing also between backquotes to the debug channel.
void WriteB(int32_t flag);
// The hex digit of v & 15 (0-9, A-F): to the debug channel when to_debug is
// not 0, else to the output.
void WriteHexDigit(int32_t to_debug, int32_t v);

// 0 ends the line, 7 beeps and writes nothing, any other c writes c & 255.
// True.
bool fnascii(int32_t c);
bool fnnumber(int32_t n);  // WriteI; true
// The low n hex digits of v, most significant first; true.
bool fnhexnum(int32_t v, int32_t n);
// The text of string id s to the output; false (nothing written) unless s
// is a multiple of 3 with 30 <= s < EndStrs.
bool fnspell(int32_t s);
// fnspell of the tree's int (consumed); false for null.
bool fnspelltree(Ref<trees> t);
// The binary-code emitter this system does not provide: logs
// "*bincode failed: " with the arguments and the last import name; false.
bool fnbincode(int32_t a, int32_t b, int32_t c);

}  // namespace mox
