// v2check: the checker of a generated Vell/2 file, for tests. It reads the
// file's layout (header, globals, call-tree listing, the scanner package,
// prototypes, function pairs, the closing "."), the markers the splitter
// searches for, the scanner package's fields, tables and class, and the
// structure of every function of the package and every nonterminal
// function: braces and their closing labels, literals and comments, the
// statements and expressions (v2_statements.h), names declared before use
// and once, argument counts and kinds of calls, and the calls against the
// call-tree listing. It never redoes the layout arithmetic (columns and folds). Each
// fault names the line and the rule it breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mox::v2check {

// The rules a fault can break.
namespace rule {
inline constexpr char kHeader[] = "header";
inline constexpr char kMarkers[] = "markers";
inline constexpr char kGlobals[] = "globals";
inline constexpr char kCallTree[] = "call-tree";
inline constexpr char kPrototypes[] = "prototypes";
inline constexpr char kPairs[] = "pairs";
inline constexpr char kNames[] = "names";
inline constexpr char kBraces[] = "braces";
inline constexpr char kStatements[] = "statements";
inline constexpr char kLiterals[] = "literals";
inline constexpr char kDeclared[] = "declared";
inline constexpr char kArguments[] = "arguments";
inline constexpr char kCalls[] = "calls";
inline constexpr char kLineMarkers[] = "line-markers";
inline constexpr char kSameBytes[] = "same-bytes";
inline constexpr char kPackage[] = "package";
inline constexpr char kTables[] = "tables";
}  // namespace rule

struct Fault {
  int32_t line;  // 1-based line of the file
  std::string rule;
  std::string detail;
};

struct Options {
  // The library functions of the grammar's funct section, without "fn":
  // the only names a generated "ok=fn" name "(" may call besides the run-time
  // package's own.
  std::vector<std::string> library_functions;
};

// The faults of one whole generated file, in the order found.
std::vector<Fault> Check(std::string_view text, const Options& options = {});
// Two compiles of the same grammar: the first line where they differ.
std::vector<Fault> CompareCompiles(std::string_view first, std::string_view second);
// One fault per line: "line " L " [" rule "] " detail.
std::string Describe(const std::vector<Fault>& faults);

}  // namespace mox::v2check
