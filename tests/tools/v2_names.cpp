// The fixed names a generated function may use without declaring them.
#include <array>
#include <string_view>

#include "tests/tools/v2_program.h"

namespace mox::v2check {
namespace {

// The run-time package of generated programs: the stack and token count,
// token matching and syntax errors, the trace switches and writers, the
// error line, the source-line marker, tree and table routines, the
// scanner's token variable, and the receiver holder t0_.
constexpr std::string_view kRunTime[] = {
    "push",         "pop",           "Taken",       "MatchToken",  "SyntaxError", "PreMortemLevel",
    "OutStatusLog", "GetButtons",    "CompileOption", "fntrhexn",  "fnascii",     "fnhexnum",
    "fntrasci",     "MIN",           "MAX",         "comparetree", "replacetree", "treeparx",
    "build",        "_XCH_",         "EnterEx",     "Debugging",   "NoisyScan",   "sWriteS",
    "sWriteC",      "sWriteI",       "sWriteLn",    "ShoInt",      "ShoBool",     "ShoTree",
    "ShoSett",      "ShoTable",      "ShoStrn",     "BeginErrorLine", "Abortit",  "SyntaxErrLine",
    "WriteS",       "WriteI",        "WriteLx",     "CalledOften", "MOXline",     "NexToken",
    "t0_",
    // What the scanner package calls on: the deferred abort, the input
    // reader and its echo, the character and table helpers, the token
    // trace, the reserved words, the scanner start, the base class of
    // GoToken, CHR of the equivalence tables and the row factor "_" of the
    // state table's cells.
    "DeferAbort",   "ShoTokSwap",    "LastCharacter", "EchoCh",    "EndFi",       "Null_Char",
    "EndLine",      "ReadLin",       "ReadCh",      "ORD",         "LENGTH",      "SayMach",
    "ReservedWord", "RecentStrx",    "EquivClassTables", "ResWordList", "AddResWord", "fnStartScanner",
    "_Getoken_",    "CHR",           "_",
};

// Conversions are named by two cast words: "treeint", "inttree", ...
constexpr std::string_view kCastWords[] = {"int", "bool", "tree", "str"};

constexpr std::string_view kKeywords[] = {"if",   "else", "while", "switch",  "case",  "break",
                                          "return", "true", "false", "null", "private", "final", "static"};

constexpr std::string_view kTypeWords[] = {"int",  "tree", "table", "strn", "sett",
                                           "settt", "bool", "boolean", "char"};

template <size_t N>
bool In(const std::string_view (&list)[N], std::string_view name) {
  for (std::string_view s : list) {
    if (s == name) return true;
  }
  return false;
}

bool IsCast(std::string_view name) {
  for (std::string_view from : kCastWords) {
    if (!name.starts_with(from)) continue;
    if (In(kCastWords, name.substr(from.size()))) return true;
  }
  return false;
}

}  // namespace

bool IsRunTimeName(std::string_view name) { return In(kRunTime, name) || IsCast(name); }

bool IsTokenMatcher(std::string_view name) {
  constexpr std::string_view kMachTok = "MachTok";
  if (!name.starts_with(kMachTok) || name.size() == kMachTok.size()) return false;
  for (char c : name.substr(kMachTok.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsKeyword(std::string_view name) { return In(kKeywords, name) || IsTypeWord(name); }

bool IsTypeWord(std::string_view name) {
  while (name.starts_with('_')) name.remove_prefix(1);
  while (name.ends_with('_')) name.remove_suffix(1);
  return In(kTypeWords, name);
}

}  // namespace mox::v2check
