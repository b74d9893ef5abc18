// The tables of the scanner package, cell by cell: EquivTbls holds whole
// blocks of 256 CHR(n) cells; charClass a class per character, each below
// the state table's class count; StateTable as many cells as its shape
// comment "// (s" rows ",c" classes "/" width ")" gives, each a next row
// or code "*_+" row with the row in the table. Every code of a cell has
// its case: in Getoken, or in ActSet of its sixteen with Getoken's case
// for that ActSet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/v2_tokens.h"
#include "tests/tools/v2check.h"

namespace mox::v2check {

class PackageTables {
 public:
  explicit PackageTables(std::vector<Fault>& faults) : faults_(faults) {}

  // A comment before the table's first cell.
  void Comment(std::string_view table, const Token& comment);
  // The tokens of one cell.
  void Cell(std::string_view table, const std::vector<Token>& cell);
  // The table's end: its count of cells; `line` is its first line.
  void End(std::string_view table, int32_t line, size_t cells);
  // The state table's row width, 0 before it is read.
  size_t RowWidth() const { return width_; }
  // A "case" N in a function of the package.
  void Case(std::string_view function, int32_t number) { cases_[std::string(function)].insert(number); }
  // The size of InitzScanner's reserved-word array, and a word it
  // registers.
  void WordArray(const Token& size);
  void Word() { ++words_; }
  // At the package's end: every code of the state table has its case, the
  // reserved-word array its size.
  void PackageEnd();

 private:
  void Fail(int32_t line, std::string detail);

  std::vector<Fault>& faults_;
  bool shaped_ = false;
  size_t rows_ = 0, classes_ = 0, width_ = 0;
  size_t largest_class_ = 0;
  int32_t largest_class_line_ = 0;
  std::map<int32_t, int32_t> codes_;  // a code of the state table: its first line
  std::map<std::string, std::set<int32_t>, std::less<>> cases_;
  size_t word_cells_ = 0, words_ = 0;
  int32_t word_line_ = 0;
};

}  // namespace mox::v2check
