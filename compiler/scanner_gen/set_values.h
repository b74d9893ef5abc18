// Set operations as values, for the scanner generator's walks: the library
// writes its results into boxes, these give them back directly.
#pragma once

#include <cstdint>

#include "compiler/kit/frame.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"

namespace mox::scanner_gen {

inline int32_t Added(int32_t e, int32_t set) {
  LocalInt box;
  fnaddset(e, set, &box);
  return box.value;
}
inline int32_t Minus(int32_t a, int32_t b) {
  LocalInt box;
  fndifference(a, b, &box);
  return box.value;
}
inline int32_t Common(int32_t a, int32_t b) {
  LocalInt box;
  fnintersect(a, b, &box);
  return box.value;
}
inline int32_t SizeOf(int32_t set) {
  LocalInt box;
  fnsetsize(set, &box);
  return box.value;
}

// Both trace switches off.
inline void TracesOff() {
  Debugging = 0;
  NoisyScan = 0;
}

}  // namespace mox::scanner_gen
