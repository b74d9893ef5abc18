// Type services of the semantic checks: the free-type test. Types are tree
// attributes: `ty`[n] for type number n, `tf` (no decoration, no children)
// for a free type that a later check binds in place.
#pragma once

#include <cstdint>

#include "grammar_lib/trees.h"
#include "runtime/ref.h"

namespace mox {

// fordtype(tree t): true when t is a free type; false without a message.
bool ntfordtype(Ref<trees> t);
// No messages: 0 answers true, any other number aborts without a text.
bool fordtype_err(int32_t k);

}  // namespace mox
