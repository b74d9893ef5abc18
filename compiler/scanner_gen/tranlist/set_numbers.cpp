/*
 * Seeds the set store with one-character sets, relying on creation order for their ids.
 */
#include "compiler/scanner_gen/tranlist/set_numbers.h"

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/sets/set_ops.h"

namespace mox {

// PreLoSetNums -> {0}, {2} ... {256}, {1} made in this order
bool ntPreLoSetNums() {
  NtFrame nt("ntPreLoSetNums", PreLoSetNums_err);
  LocalInt set;
  fnaddset(0, 0, &set);
  for (int32_t x = 2; x <= 256; ++x) fnaddset(x, 0, &set);
  // Made before the loop, {1} would take id 2 and push {2} to 3.
  fnaddset(1, 0, &set);
  return nt.Exit();
}

bool PreLoSetNums_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
