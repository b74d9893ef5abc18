/*
 * Cuts a range of generated text into tokens, each with its line, column and offset, and records
 * malformed literals, comments and closing labels. Run calls Step until the range is used up; Step
 * picks a branch by the next character or two, and every branch moves forward. Add both stores a
 * token and advances past it, so a caller must not move at_ as well. A fault does not stop the
 * pass: the malformed piece still becomes a token and reading goes on behind it.
 */
#include "tests/tools/v2_tokens.h"

#include <string>

namespace mox::v2check {
namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

class Lexer {
 public:
  // Columns are counted from begin until the first newline, so begin should be at the start of a
  // line.
  Lexer(std::string_view text, size_t begin, size_t end, int32_t line, std::vector<Fault>& faults)
      : text_(text), at_(begin), end_(end), line_(line), line_start_(begin), faults_(faults) {}

  std::vector<Token> Run() {
    while (at_ < end_) Step();
    // A member is not moved on return by itself; the move leaves the lexer without tokens, so Run
    // is for one use.
    return std::move(tokens_);
  }

 private:
  // Gives '\0' from end_ on, which is neither a name character nor a quote, so look-ahead stops at
  // the range even where the text goes on.
  char At(size_t i) const { return i < end_ ? text_[i] : '\0'; }

  // The length is what the token covers in the source; the text may be shorter, as for a close,
  // where it is the label alone.
  void Add(Token::Kind kind, size_t from, size_t length, std::string_view text) {
    tokens_.push_back({kind, text, line_, static_cast<int32_t>(from - line_start_), from});
    at_ = from + length;
  }

  void Fail(std::string detail) { faults_.push_back({line_, rule::kLiterals, std::move(detail)}); }

  void Step() {
    char c = text_[at_];
    if (c == '\n') {
      ++line_;
      line_start_ = ++at_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++at_;
    } else if (IsNameStart(c)) {
      size_t e = at_;
      while (IsNamePart(At(e))) ++e;
      Add(Token::kName, at_, e - at_, text_.substr(at_, e - at_));
    } else if (IsDigit(c)) {
      size_t e = at_;
      while (IsNamePart(At(e))) ++e;
      Add(Token::kNumber, at_, e - at_, text_.substr(at_, e - at_));
    } else if (c == '"' || c == '\'') {
      Literal(c);
    } else if (c == '/' && At(at_ + 1) == '/') {
      size_t e = text_.find('\n', at_);
      // The search covers the whole text, so a newline beyond the range is cut back to end_.
      if (e == std::string_view::npos || e > end_) e = end_;
      Add(Token::kComment, at_, e - at_, text_.substr(at_, e - at_));
    } else if (c == '/' && At(at_ + 1) == '*') {
      BlockComment();
    } else if (c == '*' && At(at_ + 1) == '/') {
      Fail("\"*/\" outside a comment");
      Add(Token::kPunct, at_, 2, text_.substr(at_, 2));
    } else if (c == '}') {
      Close();
    } else {
      // One character per token: "<=" arrives as "<" and "=", and the statement reader joins such
      // runs again.
      Add(Token::kPunct, at_, 1, text_.substr(at_, 1));
    }
  }

  // A string or character literal; a backslash escapes the next character.
  void Literal(char quote) {
    // An escaped quote is stepped over with its backslash. A backslash right before the newline
    // counts alone, so the literal cannot run into the next line and upset the line count.
    size_t e = at_ + 1;
    while (e < end_ && text_[e] != quote && text_[e] != '\n') e += text_[e] == '\\' && At(e + 1) != '\n' ? 2 : 1;
    if (At(e) != quote) {
      Fail(quote == '"' ? "string literal not closed on its line" : "character literal not closed on its line");
      Add(quote == '"' ? Token::kString : Token::kChar, at_, e - at_, text_.substr(at_, e - at_));
      return;
    }
    Add(quote == '"' ? Token::kString : Token::kChar, at_, e + 1 - at_, text_.substr(at_, e + 1 - at_));
  }

  void BlockComment() {
    size_t close = text_.find("*/", at_ + 2);
    size_t line_end = text_.find('\n', at_);
    if (line_end == std::string_view::npos || line_end > end_) line_end = end_;
    if (close == std::string_view::npos || close + 2 > line_end) {
      Fail("comment not closed on its line");
      Add(Token::kComment, at_, line_end - at_, text_.substr(at_, line_end - at_));
      return;
    }
    Add(Token::kComment, at_, close + 2 - at_, text_.substr(at_, close + 2 - at_));
  }

  // "}" alone, or "}~" and the label it closes.
  void Close() {
    if (At(at_ + 1) != '~') {
      Add(Token::kClose, at_, 1, {});
      return;
    }
    size_t e = at_ + 2;
    while (IsNamePart(At(e))) ++e;
    if (e == at_ + 2) faults_.push_back({line_, rule::kBraces, "\"}~\" without a label"});
    // "}~ntFoo" covers seven characters and has the text "ntFoo". Without a label the text is
    // empty, as for a plain "}".
    Add(Token::kClose, at_, e - at_, text_.substr(at_ + 2, e - at_ - 2));
  }

  std::string_view text_;
  size_t at_;
  size_t end_;
  int32_t line_;
  size_t line_start_;
  std::vector<Fault>& faults_;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Lex(std::string_view text, size_t begin, size_t end, int32_t line, std::vector<Fault>& faults) {
  return Lexer(text, begin, end, line, faults).Run();
}

}  // namespace mox::v2check
