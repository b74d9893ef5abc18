// Support of the scanner generator's tests: sets built from their elements,
// character partitions, DFSM tables put into the image, and the output of
// a run split into lines. Everything here runs inside a run's body (after
// MoxBegin), where the stores exist.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/trans_tables.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {

// The set of the elements.
inline int32_t SetOf(std::initializer_list<int32_t> elements) {
  __int__ box{kStackRecord};
  for (int32_t e : elements) fnaddset(e, box.value, &box);
  return box.value;
}
inline int32_t SetOf(const std::vector<int32_t>& elements) {
  __int__ box{kStackRecord};
  for (int32_t e : elements) fnaddset(e, box.value, &box);
  return box.value;
}

// A partition whose classes are the blocks in the order given: the first
// block negated, as the scanner generator stores its remainder block, the
// others made last to first, so that their ids descend in class order.
inline int32_t PartitionOf(const std::vector<std::vector<int32_t>>& blocks) {
  std::vector<int32_t> ids;
  for (size_t i = blocks.size(); i-- > 1;) ids.push_back(SetOf(blocks[i]));
  if (!blocks.empty()) ids.push_back(-SetOf(blocks[0]));
  return SetOf(ids);
}

// The classes' blocks in class order (position in the partition).
inline std::vector<int32_t> Blocks(int32_t partition) {
  std::vector<int32_t> out;
  __int__ box{kStackRecord};
  for (int32_t k = 0; fnsetelem(k, partition, &box); ++k) out.push_back(box.value < 0 ? -box.value : box.value);
  return out;
}

// A DFSM cell: action-set code * 4096 + next row; -1 empty.
constexpr int32_t Move(int32_t code, int32_t next) { return code * 4096 + next; }
constexpr int32_t kNone = -1;

// A new image holding the rows of width cells each from cell 8 on (cells
// not given are -1); the shape argument of the DFSM display.
inline int32_t PutDfsm(int32_t width, const std::vector<std::vector<int32_t>>& rows) {
  fnnewimage(8 + width * static_cast<int32_t>(rows.size()));
  for (int32_t c = 8; c < ImageSize(); ++c) fnputat(c, kNone);
  for (size_t s = 0; s < rows.size(); ++s) {
    for (size_t j = 0; j < rows[s].size(); ++j) {
      fnputat(8 + static_cast<int32_t>(s) * width + static_cast<int32_t>(j), rows[s][j]);
    }
  }
  return width * 4096 + static_cast<int32_t>(rows.size());
}

// A chain of n states on class 1 as the DFSM table, in fresh transition
// tables, and its state set.
inline int32_t PutChain(int32_t n) {
  NewTransTables();
  std::vector<int32_t> members{0};
  for (int32_t s = 1; s < n; ++s) members.push_back(SetOf({s}));
  for (size_t s = 0; s + 1 < members.size(); ++s) fnnotherdetran(members[s], members[s + 1], 1, 0);
  members.erase(members.begin());
  return SetOf(members);
}

// The cell of the image.
inline int32_t CellAt(int32_t i) {
  __int__ box{kStackRecord};
  return fngetat(i, &box) ? box.value : -99;
}

// The text cut at its line ends (a last line without one included).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

}  // namespace mox::testing
