#pragma once
// One step of a table-driven scanner, shared by the compiler's own scanner,
// the generated scanner's self-check and the tests' table simulator.
//
// A state table holds `columns` cells per state; a cell is action << 12 |
// next state. The step looks up state * columns + class and, as the
// generated scanning loop does, reads the table only when that index lies
// inside it: an index outside stands for itself.

#include <cstdint>
#include <span>

namespace mox {

inline int32_t ScanStep(std::span<const int32_t> table, int32_t columns, int32_t state, int32_t cls) {
  int64_t ix = static_cast<int64_t>(state) * columns + cls;
  if (ix >= 0 && ix < static_cast<int64_t>(table.size())) return table[static_cast<size_t>(ix)];
  return static_cast<int32_t>(ix);
}

// The action of a cell (cell >> 12) and its next state (cell & 0xFFF).
inline int32_t ScanAction(int32_t cell) { return cell >> 12; }
inline int32_t ScanNext(int32_t cell) { return cell & 0xFFF; }

}  // namespace mox
