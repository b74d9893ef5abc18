// The writers every part of code generation shares: a text to the output as
// it stands, a run of blanks, and the test of a node against several codes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "compiler/kit/node_codes.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/text/strings.h"

namespace mox::codegen {

// The text to the output as it stands; nothing for an empty text.
inline void WriteText(std::string_view text) {
  if (!text.empty()) WriteS(MakeStr(text.data(), static_cast<int32_t>(text.size()), 0));
}

// n blanks to the output; nothing for n of 0 or below.
inline void WriteBlanks(int32_t n) {
  static constexpr char kBlanks[] = "                                ";
  constexpr int32_t kChunk = static_cast<int32_t>(sizeof kBlanks - 1);
  for (; n > 0; n -= kChunk) WriteS(MakeStr(kBlanks, std::min(n, kChunk), 0));
}

// Whether the node is one of the codes.
inline bool IsOneOf(const trees* t, std::initializer_list<int32_t> codes) {
  for (int32_t c : codes) {
    if (IsCode(t, c)) return true;
  }
  return false;
}

}  // namespace mox::codegen
