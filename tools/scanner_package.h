// The scanner package of a generated program, read back from its text: the
// class and state tables, what each action code does, the token names and
// the reserved words.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace moxscan {

// What one action code does, in the order its case writes it.
struct Action {
  std::vector<int32_t> steps;  // token codes; kBadChar for "badChar=true;"
  bool stores_text = false;    // the case enters the token's text in the string table
};
inline constexpr int32_t kBadChar = 0;

struct ReservedWord {
  int32_t code = 0;
  int32_t table = 0;  // the equivalence table the word is compared through
  std::string text;
};

struct ScannerPackage {
  std::vector<int32_t> char_class;  // 256 classes
  std::vector<int32_t> cells;       // state x width: next state + 4096 x action code
  int32_t width = 0;
  std::vector<std::vector<int32_t>> equivalence;  // 256 bytes a table
  std::map<int32_t, Action> actions;
  std::map<int32_t, std::string> names;  // token code -> rule name or literal text
  std::vector<ReservedWord> words;
};

// The package of the program text, or an empty string in *error with the
// reason it cannot be read.
ScannerPackage ReadScannerPackage(const std::string& program, std::string* error);

}  // namespace moxscan
