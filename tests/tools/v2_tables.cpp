/*
 * Checks the scanner package's tables while a caller feeds them in, and records each mismatch as a
 * fault. For one table the calls run Comment, Cell for each cell, then End, as the row check and
 * the cell count need the shape that Comment reads. The largest charClass class is compared when
 * StateTable ends, so charClass has to come first for that check to happen. State codes, case
 * labels and reserved words are only collected on the way; PackageEnd compares them and must be
 * called last.
 */
#include "tests/tools/v2_tables.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace mox::v2check {
namespace {

constexpr std::string_view kClassTable = "charClass";
constexpr std::string_view kStateTable = "StateTable";
constexpr std::string_view kEquivTable = "EquivTbls";
constexpr size_t kChars = 256;
constexpr int32_t kGroupSize = 16;  // codes per ActSet function

// The whole token must be digits that fit: "12ab" is one number token to the lexer but is refused
// here.
bool Number(const Token& t, size_t& value) {
  if (t.kind != Token::kNumber) return false;
  auto [end, error] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
  return error == std::errc() && end == t.text.data() + t.text.size();
}

// A cell too short to have a token k gives false instead of reading past its end.
bool Number(const std::vector<Token>& cell, size_t k, size_t& value) {
  return k < cell.size() && Number(cell[k], value);
}

}  // namespace

void PackageTables::Fail(int32_t line, std::string detail) {
  faults_.push_back({line, rule::kTables, std::move(detail)});
}

void PackageTables::Comment(std::string_view table, const Token& comment) {
  if (table != kStateTable) return;
  size_t at = comment.text.find("(s");
  if (at == std::string_view::npos) return;
  std::string shape(comment.text.substr(at));
  int end = 0;
  // "%n" is stored only once the ")" has matched, so end stays 0 without it, and comparing with
  // the size refuses trailing text. "(s40,c12/16)" gives 40 rows, 12 classes, width 16 and end 12.
  shaped_ = std::sscanf(shape.c_str(), "(s%zu,c%zu/%zu)%n", &rows_, &classes_, &width_, &end) == 3 &&
            static_cast<size_t>(end) == shape.size();
}

void PackageTables::Cell(std::string_view table, const std::vector<Token>& cell) {
  // The cell must hold at least one token.
  int32_t line = cell.front().line;
  size_t code = 0, value = 0;
  if (table == kStateTable) {
    // "7" is row 7 without a code; "35*_+7" is code 35 and row 7, in five tokens.
    bool plain = cell.size() == 1 && Number(cell, 0, value);
    bool coded = cell.size() == 5 && Number(cell, 0, code) && cell[1].Is('*') && cell[2].IsName("_") &&
                 cell[3].Is('+') && Number(cell, 4, value);
    if (!plain && !coded) {
      Fail(line, "a StateTable cell neither a row nor code \"*_+\" row");
    } else if (shaped_ && value >= rows_) {
      Fail(line, "a StateTable cell goes to row " + std::to_string(value) + " of " + std::to_string(rows_));
    } else if (code > 0) {
      // Code 0 needs no case and is not kept; for a repeated code the first line stays.
      codes_.emplace(static_cast<int32_t>(code), line);
    }
  } else if (table == kClassTable) {
    if (!(cell.size() == 1 && Number(cell, 0, value))) {
      Fail(line, "a charClass cell not a class number");
    } else if (value > largest_class_ || largest_class_line_ == 0) {
      // A line of 0 means no class was read yet, so the first cell is recorded even when its class
      // is 0.
      largest_class_ = value;
      largest_class_line_ = line;
    }
  } else if (table == kEquivTable) {
    if (!(cell.size() == 4 && cell[0].IsName("CHR") && cell[1].Is('(') && Number(cell, 2, value) &&
          cell[3].Is(')') && value < kChars)) {
      Fail(line, "an EquivTbls cell not CHR of a character code");
    }
  }
}

void PackageTables::End(std::string_view table, int32_t line, size_t cells) {
  auto count = [&](const std::string& due) {
    Fail(line, std::string(table) + " holds " + std::to_string(cells) + " cells where " + due + " are due");
  };
  if (table == kStateTable) {
    if (!shaped_) {
      Fail(line, "StateTable without its shape comment \"// (s\" rows \",c\" classes \"/\" width \")\"");
      return;
    }
    // The cell count goes by the width, the class limit by the class count: "(s40,c12/16)" asks
    // for 640 cells and classes 0 to 11.
    if (cells != rows_ * width_) count(std::to_string(rows_) + " rows of " + std::to_string(width_));
    if (largest_class_line_ != 0 && largest_class_ >= classes_) {
      Fail(largest_class_line_, "charClass gives class " + std::to_string(largest_class_) + " of StateTable's " +
                                    std::to_string(classes_));
    }
  } else if (table == kClassTable && cells != kChars) {
    // An empty table needs its own test, as 0 is a multiple of 256 too; 512 cells pass as two
    // blocks.
    count("256");
  } else if (table == kEquivTable && (cells == 0 || cells % kChars != 0)) {
    count("blocks of 256");
  }
}

void PackageTables::WordArray(const Token& size) {
  // The line also marks that an array was seen; while it is 0, PackageEnd skips the size check.
  word_line_ = size.line;
  if (!Number(size, word_cells_)) Fail(size.line, "ResWords of " + std::string(size.text) + " cells");
}

void PackageTables::PackageEnd() {
  if (word_line_ != 0 && word_cells_ != 3 * words_ + 2) {
    Fail(word_line_, "ResWords of " + std::to_string(word_cells_) + " cells for " + std::to_string(words_) +
                         " reserved words, 3 each and 2 due");
  }
  // Returned by reference for a function without cases, so it has to outlive the lambda's calls.
  const std::set<int32_t> none;
  auto cases = [&](const std::string& function) -> const std::set<int32_t>& {
    auto it = cases_.find(function);
    return it == cases_.end() ? none : it->second;
  };
  // ActSet0 decides the layout. With it, code 35 needs case 35 in ActSet2 (35 / 16) and case 2 in
  // Getoken; without it, case 35 in Getoken itself.
  bool functions = cases_.contains("ActSet0");
  for (auto [code, line] : codes_) {
    std::string set = "ActSet" + std::to_string(code / kGroupSize);
    if (!functions && !cases("Getoken").contains(code)) {
      Fail(line, "StateTable's code " + std::to_string(code) + " has no case in Getoken");
    } else if (functions && (!cases(set).contains(code) || !cases("Getoken").contains(code / kGroupSize))) {
      Fail(line, "StateTable's code " + std::to_string(code) + " has no case in " + set + " called from Getoken");
    }
  }
}

}  // namespace mox::v2check
