// Nonterminals of the shape generated code has, for the tests of the guards:
// each pushes its checkpoint, enters with its number, keeps its error number
// and the tokens taken on the MoxStack around a group, builds its boxes in
// place and leaves with its number negated.
#pragma once

#include <cstdint>
#include <functional>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/tables/token_match.h"
#include "runtime/trace/checkpoints.h"

namespace mox::testing {

// Nests the numbers first, first + 1, ... below each other until depth
// levels are entered, then runs the innermost step.
inline bool NestNonterminals(int32_t first, int32_t depth, const std::function<void()>& innermost) {
  constexpr int32_t kThisModule = kModCompiler;
  Checkpoints cp("ntnest", MOX_HERE);
  EnterEx(first);
  int32_t errnx = first;
  push(errnx);
  push(Taken);
  __int__ count{kStackRecord};
  __tree__ result{kStackRecord};
  cp.At(MOX_HERE);
  if (depth > 1) {
    NestNonterminals(first + 1, depth - 1, innermost);
  } else {
    innermost();
  }
  Taken = Taken + pop();
  errnx = pop();
  count.value = errnx;
  EnterEx(-first);
  return count.value == first && result.value == nullptr;
}

}  // namespace mox::testing
