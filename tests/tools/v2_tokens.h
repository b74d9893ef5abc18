// The tokens of the function part of a generated file: names, numbers,
// string and character literals, comments, single punctuation characters,
// and "}" with its closing label ("}~if" is one token with label "if").
// The lexer checks that every literal and comment closes on its line and
// that no "*/" stands outside a comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/tools/v2check.h"

namespace mox::v2check {

struct Token {
  enum Kind { kName, kNumber, kString, kChar, kComment, kPunct, kClose };
  Kind kind;
  std::string_view text;  // a close: its label, empty for a plain "}"
  int32_t line;
  int32_t column;  // 0 at the line's start
  size_t offset;   // in the whole file
  bool Is(char c) const { return kind == kPunct && text.size() == 1 && text[0] == c; }
  bool IsName(std::string_view name) const { return kind == kName && text == name; }
};

// The tokens of text[begin, end); `line` is the line at `begin`.
std::vector<Token> Lex(std::string_view text, size_t begin, size_t end, int32_t line, std::vector<Fault>& faults);

}  // namespace mox::v2check
