// The self-check of the state-table reduction: the scanner loop run over
// path-cover inputs on the table before and after each change, which must
// give the same action-set codes at the same positions. The stepping is
// the kit's one scanner step over the cells as they are written (an empty
// cell as 0).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace mox::scanner_gen {

// Switches the check at run time where the build has it (MOXC_SELF_CHECK).
extern bool SelfCheckOn;

// The rows of a state table: the cells as written and which rows have no
// move at all.
struct ScanRows {
  int32_t w = 0;
  std::vector<int32_t> cells;
  std::vector<bool> moveless;
};

// The rows 0 to n - 1 of width w from the image (row r at cell 8 + r * w).
ScanRows CopyRows(int32_t n, int32_t w);

// (position, code) of every step with an action: the input's classes from
// row 0; with moveless_as_start a row without any move steps as row 0.
using CodeSequence = std::vector<std::pair<int32_t, int32_t>>;
CodeSequence CodesOf(const ScanRows& rows, const std::vector<int32_t>& input, bool moveless_as_start);

// For each row reachable from row 0 over the classes a shortest class
// string to it, then each class, then end_class.
std::vector<std::vector<int32_t>> PathCover(const ScanRows& rows, const std::vector<int32_t>& classes,
                                            int32_t end_class);

// The classes of the characters the reader can deliver (TAB as the blank,
// control bytes as line ends, so as NUL; byte 4 skipped, 0 and 255 end the
// input) from the class table char_class.
std::vector<int32_t> DeliverableClasses(const std::vector<int32_t>& char_class);

// Each input on before (moveless rows as row 0) and after; inputs holding
// class 0 are skipped when without_class0. A mismatch logs the input and
// both sequences and ends the compile with internal failure 19.
void CheckSameCodes(const ScanRows& before, bool moveless_as_start, const ScanRows& after,
                    const std::vector<std::vector<int32_t>>& inputs, bool without_class0);

}  // namespace mox::scanner_gen
