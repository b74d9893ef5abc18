// The string table: every text of a compile entered once and known by an int
// id from then on. Equal texts of the same category get the same id. A text
// is built at the end of the character pool one character at a time
// (fninitbl, fnaddtbl, fnstrindex) and is either committed under a new id or
// dropped for the id of an equal text already there. Ids are multiples of 3
// from 30; an id of the form 2^m - 1 (63, 255, 1023, 4095, 16383) is never
// given. For an id s the index holds the start offset of its text (s), the
// next id of its hash chain (s+1) and its category (s+2); index[EndStrs] is
// the start of the next text. Compile thread only; no lock.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

// The next free byte of the pool, the next id to give, the id most recently
// committed or found, and the character the scanner read last.
extern int32_t EndChars;
extern int32_t EndStrs;
extern int32_t RecentStrx;
extern int32_t LastCharacter;

// Equivalence classes of characters for comparing texts: table k (k >= 1)
// maps each character code to its class in entries (k-1)*256 .. (k-1)*256+255.
void SetEquivClassTables(Ref<IntArray> tables);
IntArray* EquivClassTables();  // borrowed; null when none

// Sizes of the pool (in words) and the index (in ints) that the next
// InitStrings makes; false for sizes too small to hold one text.
bool SetStringTableSize(int32_t pool_words, int32_t index_words);

// A new, empty table (ids from 30); false when memory fails.
bool InitStrings();

// True when x >= 0 and x is a multiple of 3.
bool MultipleOf3(int32_t x);

// The length of text s; 0 for an id that names no text.
int32_t myLength(int32_t s);
// The characters of text s (borrowed, NUL-terminated); null when s names no text.
const char* StringChars(int32_t s);
// The category of text s; 0 for an id that names no text.
int32_t StringCategory(int32_t s);

// Begins a new text, dropping any partly built one; false when the table is
// full (which leaves the abort "String table full" pending) or missing.
bool fninitbl();
// Stores byte ch at the end of the pool without advancing.
void StuffChar(int32_t ch);
// Appends a character to the text under construction; false for the bytes 0
// and 255, and for a full pool (which leaves the abort pending).
bool fnaddtbl(int32_t ch);
// Ends the text under construction: box := the id of an equal text of the
// category (equal under equivalence table k), or of the text now committed.
bool fnstrindex(int32_t k, int32_t category, __int__* box);

// True when texts s and t are equal: exactly (k = 0 or no tables), or under
// equivalence table k. trace writes the comparison to the debug channel.
bool EquivEqualStr(int32_t k, int32_t s, int32_t t, int32_t trace);

// The pool and the index (borrowed; null before InitStrings).
IntArray* StringPool();
IntArray* StringIndex();

// Drops the pool, the index and the tables; all counts back to 0.
void ResetStringTable();

}  // namespace mox
