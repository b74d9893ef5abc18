// Reserved words: identifier texts registered with a token code, so that a
// parser can ask for a reserved word's code and the identifier scanner does
// not need to know them. The reserved-word list is an int array installed
// by the scanner: for a registered string id s, entry s - 30 holds the
// category the word was registered with and entry s - 29 its token code (the
// third entry of each id stays 0). A word whose id lies beyond the list is
// not registered.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The result of the last match: -code after a match of the current token,
// the registered code after a successful reserved-word lookup, 0 after a
// failure.
extern int32_t LastMatchResult;

// Installs the reserved-word list (null: none).
void SetResWordList(Ref<IntArray> list);
IntArray* ResWordList();  // borrowed; null when none

// Enters the text (consumed) in the string table with the category and,
// when the list exists and has room for its id, registers category and code.
void AddResWord(int32_t code, int32_t category, Ref<Str> text);

// The registered token code of string id s when s is registered and its own
// category equals the registered one; else 0. Also the last match result.
int32_t ReservedWord(int32_t s);

}  // namespace mox
