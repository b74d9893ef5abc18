// The class of each character code from the final partition.
#include "compiler/scanner_gen/class_table.h"

#include "compiler/kit/frame.h"
#include "grammar_lib/sets/set_ops.h"

namespace mox::scanner_gen {

std::array<int32_t, kCharCodes> ClassTable(int32_t partition) {
  std::array<int32_t, kCharCodes> classes{};
  LocalInt block;
  // The loop ends when fnsetelem finds no element at position b, so an empty partition leaves the
  // table all zero.
  for (int32_t b = 0; fnsetelem(b, partition, &block); ++b) {
    // Membership is tested with the positive id, while the class stored is the position b.
    int32_t id = block.value < 0 ? -block.value : block.value;
    for (int32_t x = 0; x < kCharCodes; ++x) {
      if (!fninset(x, id)) continue;
      classes[static_cast<size_t>(x)] = b;
      if (x == ' ') {
        // A later block that itself holds 9, 11 or 12 still overwrites these copies.
        for (int32_t like : {9, 11, 12}) classes[static_cast<size_t>(like)] = b;
      } else if (x == 0) {
        for (int32_t like : {10, 13}) classes[static_cast<size_t>(like)] = b;
      }
    }
  }
  return classes;
}

}  // namespace mox::scanner_gen
