// The reserved-word registration lines of the generated scanner, from the
// word chain of the scanner information: " AddResWord(" id "," category
// ",\"" word "\");" per nn[id] entry, oldest word first, each with the
// category N of the topmost tk[N * 256 + token code] entry below it (0 when
// there is none). The chain is walked as a loop, so a chain of any length
// costs one nonterminal level; its effects come in the order the recursion
// over the chain gives them.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// count := 3 per word, code := the topmost tk value; the lines written to
// the output when write is set. False, writing nothing, when an entry is
// neither nn nor tk.
bool ntdoreswds(bool write, __int__* count, __int__* code, Ref<trees> words);

bool doreswds_err(int32_t k);

}  // namespace mox
