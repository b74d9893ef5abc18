#include "compiler/frontend/scanner_tables.h"

#include <string_view>

#include "runtime/objects/static_data.h"

namespace mox {

namespace {

// Classes 5 to 36 in order: the printable characters that are neither
// letters nor digits, from the highest code down.
constexpr std::string_view kSingles = "~}|{`_^]\\[@?>=<;:/.-,+*)('&%$#\"!";

constexpr std::array<int32_t, 256> BuildCharClass() {
  std::array<int32_t, 256> cls{};  // class 0 unless named below
  for (int32_t c = '0'; c <= '9'; ++c) cls[c] = kClassDigit;
  for (int32_t c = 'A'; c <= 'Z'; ++c) cls[c] = kClassUpper;
  for (int32_t c = 'a'; c <= 'z'; ++c) cls[c] = kClassLower;
  for (size_t i = 0; i < kSingles.size(); ++i) {
    cls[static_cast<unsigned char>(kSingles[i])] = kClassFirstSingle + static_cast<int32_t>(i);
  }
  for (unsigned char c : {'\t', '\v', '\f', ' '}) cls[c] = kClassBlank;
  for (unsigned char c : {'\0', '\n', '\r'}) cls[c] = kClassLineEnd;
  return cls;
}

}  // namespace

constexpr std::array<int32_t, 256> charClass = BuildCharClass();

namespace {

constexpr int32_t ClassOf(char c) { return charClass[static_cast<unsigned char>(c)]; }

constexpr int32_t Entry(int32_t action, int32_t next) { return action << 12 | next; }

class TableBuilder {
 public:
  constexpr std::array<int32_t, kScanCells> Build() {
    StartRow();
    for (const Punctuation& p : kPunctuation) AcceptRow(p.state, p.accept);
    for (const ValueAccept& v : kValueAccepts) AcceptRow(v.state, v.accept);
    Continuations();
    StringRows(kStateDoubleOpen, kStateDoubleBody, kStateDoubleEnd, '"', 75);
    StringRows(kStateSingleOpen, kStateSingleBody, kStateSingleEnd, '\'', 73);
    CommentRow();
    return cells_;
  }

 private:
  constexpr int32_t& At(int32_t state, int32_t cls) { return cells_[static_cast<size_t>(state * kScanColumns + cls)]; }

  // The state row 0 goes to for a class: where a token starting with that
  // class continues from.
  constexpr int32_t StartTarget(int32_t cls) { return At(kStateStart, cls) & 0xFFF; }

  // Class 0 ends scanning, a digit starts a number, a letter an identifier,
  // a quote a string, "{" a comment, a punctuation character its token.
  // "}", "_", blanks and line ends are skipped.
  constexpr void StartRow() {
    At(kStateStart, kClassUnusable) = Entry(72, kStateStart);
    At(kStateStart, kClassDigit) = Entry(113, kStateNumber);
    At(kStateStart, kClassUpper) = kStateOneLetter;
    At(kStateStart, kClassLower) = kStateOneLetter;
    At(kStateStart, ClassOf('"')) = kStateDoubleOpen;
    At(kStateStart, ClassOf('\'')) = kStateSingleOpen;
    At(kStateStart, ClassOf('{')) = kStateComment;
    for (const Punctuation& p : kPunctuation) {
      if (p.text[1] == '\0') At(kStateStart, ClassOf(p.text[0])) = p.state;
    }
  }

  // After a complete token: deliver it and go on as row 0 would with the
  // character that ended it.
  constexpr void AcceptRow(int32_t state, AcceptActions accept) {
    for (int32_t cls = 0; cls < kScanClasses; ++cls) {
      if (cls == kClassUnusable) {
        At(state, cls) = Entry(accept.last, kStateStart);
      } else if (cls == kClassDigit && accept.digit >= 0) {
        At(state, cls) = Entry(accept.digit, kStateNumber);
      } else if (cls == kClassNone || cls == ClassOf('}') || cls == ClassOf('_')) {
        At(state, cls) = 0;  // the token vanishes
      } else {
        At(state, cls) = Entry(accept.plain, StartTarget(cls));
      }
    }
  }

  // The second character of a two-character token, digits of a number,
  // letters and digits of an identifier.
  constexpr void Continuations() {
    for (const Punctuation& p : kPunctuation) {
      if (p.text[1] == '\0') continue;
      At(StartTarget(ClassOf(p.text[0])), ClassOf(p.text[1])) = p.state;
    }
    At(kStateNumber, kClassDigit) = Entry(112, kStateNumber);
    for (int32_t cls : {kClassDigit, kClassUpper, kClassLower}) {
      At(kStateOneLetter, cls) = Entry(115, kStateIdent);
      At(kStateIdent, cls) = Entry(114, kStateIdent);
    }
  }

  // After the opening quote a new text starts; inside, each character is
  // added; the closing quote leads to the end state. A line end abandons
  // the string.
  constexpr void StringRows(int32_t open, int32_t body, int32_t end, char quote, int32_t add) {
    for (int32_t cls = 0; cls < kScanClasses; ++cls) {
      if (cls == kClassNone || cls == kClassLineEnd) continue;
      int32_t next = cls == ClassOf(quote) ? end : body;
      At(open, cls) = Entry(116, next);
      At(body, cls) = Entry(add, next);
    }
  }

  // Either brace ends a comment and is consumed; everything else, line ends
  // and class 0 included, stays inside.
  constexpr void CommentRow() {
    for (int32_t cls = 0; cls < kScanClasses; ++cls) {
      if (cls == kClassNone || cls == ClassOf('{') || cls == ClassOf('}')) continue;
      At(kStateComment, cls) = kStateComment;
    }
  }

  std::array<int32_t, kScanCells> cells_{};
};

constexpr std::array<int32_t, kScanCells> BuildStateTable() { return TableBuilder().Build(); }

// The permanent array behind EquivTbls, laid out as a static array.
struct EquivBlock {
  ObjectHeader header;
  int32_t words[512];
};

constexpr EquivBlock BuildEquivTables() {
  EquivBlock block{{kMarkStaticArray, static_cast<uint32_t>(kKindWords) << 16 | 0xFF00u, 512}, {}};
  for (int32_t c = 0; c < 256; ++c) {
    int32_t byte = static_cast<int8_t>(static_cast<uint8_t>(c));
    block.words[c] = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : byte;
    block.words[256 + c] = byte;
  }
  return block;
}

constinit EquivBlock equiv_block = BuildEquivTables();

}  // namespace

constexpr std::array<int32_t, kScanCells> StateTable = BuildStateTable();

IntArray* EquivTbls() { return reinterpret_cast<IntArray*>(&equiv_block.header); }

}  // namespace mox
