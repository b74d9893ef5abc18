// What v2check reads out of a generated file: the grammar's name, the
// globals, the call-tree lines, the scanner package's names, the prototypes
// and the function pairs, with the offsets of the markers the splitter
// searches for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/tools/v2check.h"

namespace mox::v2check {

struct Param {
  std::string_view type;
  std::string_view name;
  bool operator==(const Param&) const = default;
};

struct Prototype {
  std::string_view name;  // without "nt"
  int32_t number;
  std::vector<Param> params;
  int32_t line;
  size_t open;    // offset of its "/**"
  size_t marker;  // offset of its "**/ boolean nt"
};

struct Pair {
  std::string_view name;
  std::vector<Param> params;        // of the nonterminal function
  std::vector<std::pair<int32_t, int32_t>> enters;  // the numbers given to EnterEx, with their lines
  std::map<std::string, int32_t> callees;            // nonterminals called, itself excepted: first line
  int32_t line;
  int32_t head_line;  // of the nonterminal function's head
  int32_t end_line;
  size_t start;  // offset of the "boolean" that opens the companion
  size_t end;    // offset of the "}~nt" that closes the function
};

struct CallTreeLine {
  std::string_view name;
  std::vector<std::string_view> callees;
  int32_t line;
  size_t offset;  // of its "//@ "
};

// A name the scanner package declares: a field, a table, a function (with
// its parameters) or the class.
struct PackageName {
  enum Kind { kField, kFunction, kClass };
  Kind kind;
  bool is_private;
  std::vector<Param> params;  // of a function
  int32_t line;
  bool defined;  // a function's body is read (not only its prototype)
};

struct Program {
  std::string_view grammar;
  std::set<std::string, std::less<>> globals;
  // Empty for a package without declarations (the code generator tests'
  // stand-in): then nothing of it is checked and a "MachTok" name is taken
  // as declared.
  std::map<std::string, PackageName, std::less<>> package;
  std::vector<CallTreeLine> tree;
  std::vector<Prototype> prototypes;
  std::vector<Pair> pairs;
};

// Reads and checks the scanner package from text[begin, end) (begin at its
// head line, line `line`): its fields, tables, class and functions, into
// program.package; program.globals must be read.
void ReadPackage(std::string_view text, size_t begin, size_t end, int32_t line, const Options& options,
                 Program& program, std::vector<Fault>& faults);

// Reads and checks the prototypes, the function pairs and the closing "."
// from text[begin, end) (begin at a line start, on line `line`), into
// program.prototypes and program.pairs; program.globals must be read.
void ReadFunctions(std::string_view text, size_t begin, int32_t line, const Options& options, Program& program,
                   std::vector<Fault>& faults);

// The names of the run-time package as generated text spells them, and
// the names a body may use that are no variable of its own.
bool IsRunTimeName(std::string_view name);
bool IsKeyword(std::string_view name);
// "MachTok" and a token number: a token matcher of the scanner package.
bool IsTokenMatcher(std::string_view name);
// A type word of a declaration: int, tree, table, strn, sett(t),
// bool(ean), with the holder's "_" decorations.
bool IsTypeWord(std::string_view name);

}  // namespace mox::v2check
