// Finding a widget of a window's widget tree by id or text.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The first widget in preorder from the first child of `start` (a window or
// a widget) that matches: a non-zero id matches a widget whose id equals it
// or, for an id below 0x10000 (unsigned), whose id ends in those two
// characters; a text matches a widget whose text equals it ignoring ASCII
// case. Null when nothing matches, for no start, and for id 0 without a text.
// Borrowed; consumes the text.
Widgit* FindThisWgt(int32_t id, Ref<Str> text, const Widgit* start);

}  // namespace mox
