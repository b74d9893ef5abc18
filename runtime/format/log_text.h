// Small routines that turn values into readable debug-log text. Each returns
// a new string and consumes the strings it is given.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// prefix + "0x" (only for a negative width) + value in |width| & 15 upper-case
// hex digits (1..8) + suffix.
Ref<Str> AppHexN(Ref<Str> prefix, int32_t value, int32_t width, Ref<Str> suffix);

// prefix + text + suffix, the text shown: n >= 0 asks for escapes and is the
// limit, n < 0 asks for none and ~n is the limit. A limit above 4 and below
// the text's length cuts the text to limit - 2 characters and "..". Escapes
// (only in a text holding a LF, CR or tab): LF and CR become a backslash, a
// tab a backquote.
Ref<Str> ShowText(Ref<Str> prefix, Ref<Str> text, int32_t n, Ref<Str> suffix);

// prefix + the character (low 8 bits) shown + suffix: 'A' in single quotes for
// 32..126, \n, \r and \t for LF, CR and tab, else the decimal byte value.
Ref<Str> AppCharEsc(Ref<Str> prefix, int32_t ch, Ref<Str> suffix);

// prefix + the widget's kind as four characters + "." + FormInt(its number)
// + suffix, or prefix + suffix for no widget (format_hooks.h names widgets).
// Consumes all three.
Ref<Str> WgtDescr(Ref<Str> prefix, Ref<ObjectHeader> widget, Ref<Str> suffix);

// Logs "HeapCheck " + FormInt(code) + " " + the checkpoints three and two
// below its own ("a ->b", shown with escapes) + "\n  ->" + its caller's with
// the time stamp + " / " + FormInt(system value 2).
void LogHeapCheck(int32_t code);

}  // namespace mox
