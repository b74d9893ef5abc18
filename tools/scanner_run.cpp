// Running the generated scanner's token loop: the reader of the run-time
// library (tabs read as blanks, control characters as line ends, NUL or byte
// 255 ending the input, Control-D skipped) and Getoken's steps over the tables.
#include "tools/scanner_run.h"

namespace moxscan {
namespace {

constexpr int32_t kEnd = 255;

// The input as the library's reader gives it: one character of lookahead.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  int32_t Peek() {
    if (lookahead_ != 0) return lookahead_;
    int32_t c = kEnd;
    for (;;) {
      c = at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : 0;
      if (c == 0 || c == kEnd) {
        c = kEnd;  // not consumed: the end stays the end
        break;
      }
      ++at_;
      if (c != 4) break;  // Control-D switches the library's tracing: no character
    }
    if (c == '\t') c = ' ';
    if (c >= 1 && c < 32) c = '\n';
    lookahead_ = c;
    return c;
  }
  int32_t Read() {
    int32_t c = Peek();
    if (c == kEnd) return c;
    lookahead_ = 0;
    return c;
  }
  bool EndFi() const { return lookahead_ == kEnd; }
  bool EndLine() {
    int32_t c = Peek();
    return c == '\n' || c == kEnd;
  }
  void ReadLine() {
    while (!EndLine()) Read();
    if (Read() == '\n') ++line_;
  }
  int32_t line() const { return line_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
  int32_t lookahead_ = 0;
  int32_t line_ = 1;
};

std::string Folded(const std::string& text, const ScannerPackage& p, int32_t table) {
  if (table <= 0 || static_cast<size_t>(table) > p.equivalence.size()) return text;
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(p.equivalence[static_cast<size_t>(table - 1)][static_cast<unsigned char>(c)]));
  return out;
}

}  // namespace

ScanResult RunScanner(const ScannerPackage& p, const std::string& input, size_t max_tokens) {
  ScanResult result;
  Reader reader(input);
  int32_t state = 0;
  int32_t next_ch = 0;  // ScanNextCh
  bool bad_char = false;
  int32_t last_line = 1;  // the line of the character read last (ScanNextCh)
  const auto rows = static_cast<int32_t>(p.cells.size());
  while (result.tokens.size() < max_tokens) {
    ScannedToken token;
    bool stored = false;
    while (true) {
      token.text.push_back(next_ch > ' ' ? static_cast<char>(next_ch) : ' ');  // EchoCh
      int32_t ix = 0;
      token.line = last_line;  // of the character before the one read now
      last_line = reader.line();
      if (bad_char) {
        token.code = -1;
      } else {
        if (reader.EndFi()) {
          next_ch = 0;
          bad_char = true;
        } else if (reader.EndLine()) {
          reader.ReadLine();
          next_ch = 0;
        } else {
          next_ch = reader.Read();
        }
        ix = state * p.width + p.char_class[static_cast<size_t>(next_ch & 255)];
        if (ix >= 0 && ix < rows) ix = p.cells[static_cast<size_t>(ix)];
      }
      state = ix & 0xFFF;
      auto action = p.actions.find(ix >> 12);
      if (action != p.actions.end()) {
        for (int32_t step : action->second.steps) {
          if (step == kBadChar) {
            bad_char = true;
          } else {
            token.code = step;
          }
        }
        stored = stored || action->second.stores_text;
      }
      if (token.code != 0) break;
    }
    size_t first = token.text.find_first_not_of(' ');
    token.text = first == std::string::npos ? "" : token.text.substr(first);
    if (stored) {
      for (const ReservedWord& w : p.words) {
        if (Folded(token.text, p, w.table) == Folded(w.text, p, w.table)) token.reserved = w.code;
      }
    }
    result.tokens.push_back(token);
    if (token.code == -1) {
      result.at_end = reader.EndFi();
      result.stop_char = next_ch;
      break;
    }
  }
  return result;
}

}  // namespace moxscan
