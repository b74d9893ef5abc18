// Reading the scanner package of a generated program: tables, action cases,
// token names and reserved words, each from the form the generator writes.
#include "tools/scanner_package.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace moxscan {
namespace {

// The cast matters because isdigit is undefined for negative values, which a char above 127 may
// have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at text[at], its digits consumed; -1 when there is none or it
// does not fit.
int64_t NumberAt(const std::string& text, size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  int64_t value = 0;
  while (at < text.size() && IsDigit(text[at])) {
    value = value * 10 + (text[at++] - '0');
    // Tested after each digit, so value cannot overflow 64 bits however long the run of digits is.
    // On this exit at stands inside the number.
    if (value > 0x7FFFFFFF) return -1;
  }
  return value;
}

// The cells of the initialiser that follows head: numbers, "a*_+s" read as
// a x 4096 + s, CHR(n) read as n; comments skipped.
bool Cells(const std::string& text, const std::string& head, std::vector<int32_t>* cells) {
  // Cells are appended as they are read, so after a false return the vector may hold some of them.
  size_t at = text.find(head);
  if (at == std::string::npos) return false;
  size_t open = text.find('{', at);
  size_t end = text.find("};", at);
  if (open == std::string::npos || end == std::string::npos || end < open) return false;
  for (size_t i = open + 1; i < end;) {
    if (text.compare(i, 2, "/*") == 0) {
      size_t close = text.find("*/", i + 2);
      if (close == std::string::npos || close > end) return false;
      i = close + 2;
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) return false;
    } else if (IsDigit(text[i])) {
      int64_t v = NumberAt(text, i);
      if (v < 0) return false;
      if (text.compare(i, 3, "*_+") == 0) {
        i += 3;
        int64_t s = NumberAt(text, i);
        // The state must fit the low 12 bits, and the action code must leave the packed value
        // within 31 bits: 0x7FFFF x 4096 + 4095 is exactly 0x7FFFFFFF. "3*_+17" packs to 12305,
        // which RunScanner splits again with >> 12 and & 0xFFF.
        if (s < 0 || s >= 4096 || v >= 0x80000) return false;
        v = v * 4096 + s;
      }
      cells->push_back(static_cast<int32_t>(v));
    } else {
      // Commas, blanks and the letters and brackets of CHR(65) are passed over one character at a
      // time, which leaves just the 65.
      ++i;
    }
  }
  return true;
}

// The quoted text at text[at] ("..." with \" and \\ escapes), at moved past it.
std::string QuotedAt(const std::string& text, size_t& at) {
  std::string out;
  if (at >= text.size() || text[at] != '"') return out;
  for (++at; at < text.size() && text[at] != '"'; ++at) {
    // The backslash is dropped and the character after it taken literally, so an escaped quote
    // does not end the text.
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    out.push_back(text[at]);
  }
  ++at;
  return out;
}

// The action cases: "\n  case q:" up to the next case or the switch's end.
// The dispatch cases of the function form ("ActSetk(ix);") are no actions.
void ReadActions(const std::string& package, ScannerPackage* p) {
  const std::string label = "\n  case ";
  for (size_t at = package.find(label); at != std::string::npos;) {
    size_t number = at + label.size();
    int64_t q = NumberAt(package, number);
    size_t next = package.find(label, at + 1);
    size_t stop = package.find("}~switch", at);
    // npos is the largest size_t, so min picks whichever end exists. When neither does, next is
    // npos too and the loop stops.
    size_t end = std::min(next, stop);
    if (q < 0 || end == std::string::npos || number >= package.size() || package[number] != ':') {
      at = next;
      continue;
    }
    std::string body = package.substr(number + 1, end - number - 1);
    if (q > 0 && body.find("ActSet") == std::string::npos) {
      Action action;
      std::vector<std::pair<size_t, int32_t>> found;
      // Two passes collect the two kinds of step with their positions, and the sort below restores
      // the order of the text, in which RunScanner replays them. "NexToken=7;badChar=true;" gives
      // the steps 7, 0. Token codes must be above 0 here, so they cannot be mistaken for kBadChar.
      for (size_t s = body.find("badChar=true;"); s != std::string::npos; s = body.find("badChar=true;", s + 1)) {
        found.emplace_back(s, kBadChar);
      }
      for (size_t s = body.find("NexToken="); s != std::string::npos; s = body.find("NexToken=", s + 1)) {
        size_t digits = s + 9;
        int64_t code = NumberAt(body, digits);
        if (code > 0) found.emplace_back(s, static_cast<int32_t>(code));
      }
      std::sort(found.begin(), found.end());
      for (const auto& [where, step] : found) action.steps.push_back(step);
      action.stores_text = body.find("fnstrindex(") != std::string::npos;
      p->actions[static_cast<int32_t>(q)] = action;
    }
    at = next;
  }
}

void ReadNames(const std::string& program, const std::string& package, ScannerPackage* p) {
  // boolean MachTokN(...) {\t// Name
  const std::string head = "boolean MachTok";
  // Rule names are read first because the literals below fill in only codes that have no name yet.
  // Among rule names a later one replaces an earlier one with the same code.
  for (size_t at = package.find(head); at != std::string::npos; at = package.find(head, at + 1)) {
    size_t i = at + head.size();
    int64_t code = NumberAt(package, i);
    size_t line_end = package.find('\n', at);
    size_t mark = package.find("// ", at);
    // The mark must come before the line's end, or a comment further down would be taken as this
    // token's name.
    if (code > 0 && mark < line_end) p->names[static_cast<int32_t>(code)] = package.substr(mark + 3, line_end - mark - 3);
  }
  // MatchToken(N); /* "x" */ in the parser package
  const std::string match = "MatchToken(";
  for (size_t at = program.find(match); at != std::string::npos; at = program.find(match, at + 1)) {
    size_t i = at + match.size();
    int64_t code = NumberAt(program, i);
    // The second compare runs only after the first has matched six characters, so i + 6 is within
    // the text or at its end.
    if (code <= 0 || program.compare(i, 6, "); /* ") != 0 || program.compare(i + 6, 1, "\"") != 0) continue;
    // The comment holds the literal as written, without escapes: "x" then " */".
    size_t close = program.find("\" */", i + 7);
    if (close == std::string::npos) continue;
    std::string text = program.substr(i + 7, close - i - 7);
    // The added quotes tell a literal from a rule name in the listing. The first literal found for
    // a code is kept.
    if (!text.empty() && p->names.count(static_cast<int32_t>(code)) == 0) {
      p->names[static_cast<int32_t>(code)] = "\"" + text + "\"";
    }
  }
}

// The arguments must follow each other without blanks: AddResWord(30,1,"begin") gives code 30,
// table 1 and the text begin. Table 0 is accepted and means that RunScanner compares the word
// without folding.
void ReadWords(const std::string& package, ScannerPackage* p) {
  const std::string head = "AddResWord(";
  for (size_t at = package.find(head); at != std::string::npos; at = package.find(head, at + 1)) {
    size_t i = at + head.size();
    int64_t code = NumberAt(package, i);
    if (code <= 0 || i >= package.size() || package[i] != ',') continue;
    ++i;
    int64_t table = NumberAt(package, i);
    if (table < 0 || i >= package.size() || package[i] != ',') continue;
    ++i;
    p->words.push_back({static_cast<int32_t>(code), static_cast<int32_t>(table), QuotedAt(package, i)});
  }
}

}  // namespace

// An empty *error is the sign of success, so callers must test it before using the result: after a
// failure the returned package may be partly filled.
ScannerPackage ReadScannerPackage(const std::string& program, std::string* error) {
  ScannerPackage p;
  error->clear();
  size_t start = program.find("package ScannXXX;");
  if (start == std::string::npos) {
    *error = "no scanner package (\"package ScannXXX;\")";
    return p;
  }
  // The tables are looked up only up to the next line that starts with "package ". ReadNames also
  // gets the whole program, because the MatchToken calls stand in another package.
  size_t end = program.find("\npackage ", start + 1);
  std::string package = program.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::vector<int32_t> equivalence;
  if (!Cells(package, "int[] charClass", &p.char_class) || p.char_class.size() != 256) {
    *error = "the class table charClass is not 256 numbers";
    return p;
  }
  if (!Cells(package, "int[] StateTable", &p.cells) || p.cells.empty()) {
    *error = "no state table StateTable";
    return p;
  }
  // These tables are optional: without them Folded returns words unchanged. Only whole blocks of
  // 256 are used, so 600 cells give two tables and the last 88 are dropped.
  if (Cells(package, "char[] EquivTbls", &equivalence)) {
    for (size_t at = 0; at + 256 <= equivalence.size(); at += 256) {
      p.equivalence.emplace_back(equivalence.begin() + static_cast<long>(at),
                                 equivalence.begin() + static_cast<long>(at + 256));
    }
  }
  size_t row = package.find("ix=CurrentState*");
  if (row == std::string::npos) {
    *error = "no row width in Getoken (\"ix=CurrentState*\")";
    return p;
  }
  // 16 is the length of "ix=CurrentState*", which puts row on the first digit of the width.
  row += 16;
  int64_t width = NumberAt(package, row);
  if (width <= 0 || p.cells.size() % static_cast<size_t>(width) != 0) {
    *error = "the state table is not whole rows of the row width";
    return p;
  }
  p.width = static_cast<int32_t>(width);
  // With each class below the width, state x width + class stays inside the state's own row when
  // RunScanner looks up a cell.
  for (int32_t c : p.char_class) {
    if (c < 0 || c >= p.width) {
      *error = "a class beyond the row width";
      return p;
    }
  }
  ReadActions(package, &p);
  ReadNames(program, package, &p);
  ReadWords(package, &p);
  return p;
}

}  // namespace moxscan
