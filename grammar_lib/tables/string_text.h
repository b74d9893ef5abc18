// Reading the texts of the string table: as string objects, quoted for the
// debug channel, spelled to either channel, and by character and length
// through the boxes of generated code.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The text of s as a new string; null when it has no text.
Ref<Str> StringText(int32_t s);
// The text of s, between backquotes when a character is not a letter, a
// digit or "_".
Ref<Str> Quoted(int32_t s);
// Polls; flag 1 writes Quoted(s) to the debug channel, flag 0 the raw text
// to the output channel.
void SpellIt(int32_t s, int32_t flag);
// Every id with its category and quoted text, one line each.
void ShowStrings();
// A blank and s; when s has text, "=" and its quoted text.
void ShoStrn(int32_t s);

// box := byte n of s as 0..255; false outside the text or without a table.
bool fncharat(int32_t n, int32_t s, __int__* box);
// box := the character the scanner read last, as 0..255.
bool fncharval(__int__* box);
// box := the length of s.
bool fnlength(int32_t s, __int__* box);
bool fnlengthref(int32_t s, __int__* box);
// EquivEqualStr(k, s, t) with its trace.
bool fnequalstr(int32_t k, int32_t s, int32_t t);

}  // namespace mox
