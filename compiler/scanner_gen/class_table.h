// The class of each character code under the final partition, as the
// generated charClass table gives it.
#pragma once

#include <array>
#include <cstdint>

namespace mox::scanner_gen {

inline constexpr int32_t kCharCodes = 256;

// Entry x is the position of the block holding x (a negated block stands for
// the block with the negated id), later blocks overriding earlier ones; TAB,
// VT and FF take the blank's class, LF and CR that of NUL; a code in no
// block is class 0.
std::array<int32_t, kCharCodes> ClassTable(int32_t partition);

}  // namespace mox::scanner_gen
