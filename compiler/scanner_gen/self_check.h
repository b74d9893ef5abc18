// The self-check of the state-table reduction: the table before a change and
// after it must scan alike, which an exact check over pairs of rows proves
// in O(rows x classes). The stepping is the kit's one scanner step over the
// cells as they are written (an empty cell as 0).
#pragma once

#include <cstdint>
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

// The classes of the characters the reader can deliver (TAB as the blank,
// control bytes as line ends, so as NUL; byte 4 skipped, 0 and 255 end the
// input) from the class table char_class.
std::vector<int32_t> DeliverableClasses(const std::vector<int32_t>& char_class);

// before (a moveless row stepping as row 0 when moveless_as_start) and after
// give the same code at every step of every string of the classes: from the
// pair of start rows, every pair of rows that one string reaches must give
// the same code on each class (pairs found equal through others are not
// walked again). A mismatch logs the rows, the class and both cells and
// ends the compile with internal failure 19.
void CheckSameScanner(const ScanRows& before, bool moveless_as_start, const ScanRows& after,
                      const std::vector<int32_t>& classes);

}  // namespace mox::scanner_gen
