// String literals of the C++ output: the preparation of a source's text, the
// collect mode that names the literals and the emit mode that defines them.
#include "builder/cpp_output/str_lits.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "builder/compile_driver.h"
#include "builder/cpp_output/cpp_state.h"
#include "builder/cpp_output/text_views.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_concat.h"
#include "runtime/platform/cursors.h"
#include "runtime/text/txt_ary.h"

namespace mox {

namespace {

// Replaces _Str_ calls on literals by names of static arrays and later writes those arrays and
// their extern declarations. FixFunEquates comes first: it clears the table and sets the name
// prefix. CppStrLits then collects from each text it is given, sharing StrLitList, StrLitIndex and
// StrLitCount across texts so that numbers continue. Called with a null text, it goes by the sign
// of the count: positive writes the definitions, which turn the list into extern lines, and
// negative writes the header from those lines.
constexpr size_t kWindow = 555;
constexpr int32_t kMaxExtensions = 332;
constexpr int32_t kFirstNumber = 1000;
constexpr int32_t kLastNumber = 9999;
constexpr int32_t kPacifyEvery = 32;
constexpr int32_t kCursorEvery = 8;
constexpr uint32_t kOption1 = 1u << 1;

constexpr std::string_view kBaseDefine = "#define _BASE_ 0x";
constexpr std::string_view kEquateMarker = "//_{";
constexpr std::string_view kBlankMarker = "//__ ";
constexpr std::string_view kCall = "_Str_(\"";

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Deletes every marker, searching again where a deletion could have made a
// new one, as a search from the start would find it.
void RemoveEquateMarkers(std::string& s) {
  size_t from = 0;
  for (size_t e; (e = s.find(kEquateMarker, from)) != std::string::npos;) {
    // The search for '=' goes back at most 98 characters. From there through "//_" everything is
    // erased and the brace stays: "int f() = g //_{" becomes "int f() {". Without a '=' the three
    // marker characters alone go.
    size_t low = e >= 98 ? e - 98 : 0;
    size_t p = std::string::npos;
    if (e >= 3) {
      for (size_t i = e - 2; i-- > low;) {
        if (s[i] == '=') {
          p = i;
          break;
        }
      }
    }
    size_t start = p == std::string::npos ? e : p;
    s.erase(start, e + 3 - start);
    // Text joined by the erasure can form a marker beginning up to three characters earlier, so
    // the search steps back far enough to meet it.
    from = start >= 4 ? start - 4 : 0;
  }
  from = 0;
  for (size_t e; (e = s.find(kBlankMarker, from)) != std::string::npos;) {
    s.erase(e, 4);
    from = e >= 5 ? e - 5 : 0;
  }
}

// True when the raw text's bytes can stand in a static array: printable
// bytes only (a tab would let another literal match inside its table line),
// known escapes only, and nothing that decodes to 0 or above 127.
bool Convertible(std::string_view raw) {
  // DecodeLiteral drops 0 and bytes above 127, so a literal containing them would lose characters
  // in an array. The escape \101 gives 65 and passes; \0 and \200 make the whole literal stay a
  // call.
  for (size_t i = 0; i < raw.size(); ++i) {
    auto c = static_cast<unsigned char>(raw[i]);
    if (c < 32 || c > 127) return false;
    if (c != '\\' || i + 1 >= raw.size()) continue;
    char e = raw[++i];
    if (IsOctal(e)) {
      int value = 0;
      for (int n = 0; n < 3 && i < raw.size() && IsOctal(raw[i]); ++n, ++i) value = value * 8 + (raw[i] - '0');
      // The digit loop ends one past the escape and the outer loop advances too, so one step is
      // given back.
      --i;
      if (value == 0 || value > 127) return false;
    } else if (std::string_view("ntrb\\\"'?").find(e) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

std::string CommentText(std::string_view raw, size_t limit, size_t head, size_t tail) {
  std::string c(raw);
  // With limit 11, head 5 and tail 4, "Hello, wonderful" becomes "Hello..rful".
  if (raw.size() > limit) c = std::string(raw.substr(0, head)) + ".." + std::string(raw.substr(raw.size() - tail));
  for (size_t i; (i = c.find("*/")) != std::string::npos;) c[i] = '+';
  return c;
}

std::string LiteralName(int32_t number) {
  // Three prefix characters and four digits make every name seven long, and Definitions cuts the
  // table lines at that width.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(number));
  return StrLitPrefix + digits;
}

size_t OddBackslashEnd(std::string_view window, size_t q) {
  // An odd run of backslashes means the quote at q is escaped; an even run is made of escaped
  // backslashes, and the quote closes the literal.
  size_t n = 0;
  while (n < q && window[q - 1 - n] == '\\') ++n;
  return n % 2;
}

Ref<Str> Collect(const std::string& s, Ref<Str> label) {
  std::string out;
  out.reserve(s.size());
  size_t from = 0;
  int32_t seen = 0;
  for (size_t at; (at = s.find(kCall, from)) != std::string::npos;) {
    if (++seen % kPacifyEvery == 0) TimelyPacify(label.Share(), static_cast<int32_t>(at));
    size_t start = at + kCall.size();
    size_t eol = s.find('\n', start);
    std::string_view window(s.data() + start, std::min((eol == std::string::npos ? s.size() : eol) - start, kWindow));
    size_t q = window.find('"');
    for (int32_t ext = 0; q != std::string::npos && OddBackslashEnd(window, q) != 0; ++ext) {
      q = ext < kMaxExtensions ? window.find('"', q + 1) : std::string::npos;
    }
    // A literal that does not close within the window, or is not followed directly by a
    // parenthesis, ends the conversion. The text from the last converted call on is then copied
    // unchanged.
    if (q == std::string::npos) break;
    size_t end = start + q + 2;  // past the quote and the parenthesis
    if (end > s.size() || s[end - 1] != ')') break;
    out.append(s, from, at - from);
    from = end;
    if (q == 0) {
      out += "Null_Str";
      continue;
    }
    std::string_view raw = window.substr(0, q);
    if (!Convertible(raw)) {
      out.append(s, at, end - at);
      continue;
    }
    std::string name;
    auto found = StrLitIndex.find(FoldCase(raw));
    // The index holds the first spelling per folded text, and another spelling gets a new number
    // without an entry. "Yes" becomes 1001, "YES" 1002, and a second "YES" 1003, while a second
    // "Yes" is 1001 again.
    if (found != StrLitIndex.end() && found->second.raw == raw) {
      name = found->second.name;
    } else {
      if (StrLitCount < 1) StrLitCount = kFirstNumber;
      if (StrLitCount >= kLastNumber) {
        // The numbers are used up. The text before this call is already in out, so copying resumes
        // at the call itself and nothing is lost or doubled.
        from = at;
        break;
      }
      ++StrLitCount;
      name = LiteralName(StrLitCount);
      StrLitList.append(name).append(1, '\t').append(raw).append(1, '\n');
      if (found == StrLitIndex.end()) StrLitIndex.emplace(FoldCase(raw), StrLitEntry{name, std::string(raw)});
      if ((StrLitCount - kFirstNumber) % kCursorEvery == 0) ArrowCursor();
    }
    std::string_view back = std::string_view(out).substr(out.size() - std::min<size_t>(out.size(), 99));
    size_t line_end = back.rfind('\n');
    size_t before = line_end == std::string_view::npos ? back.size() : back.size() - line_end - 1;
    // The window reaches to the end of the source line, so this estimates the whole line. With 20
    // characters before and 50 in the window it is 70, and the comment is shortened.
    bool long_line = before + window.size() > 66;
    out.append(name).append(" /*").append(CommentText(raw, long_line ? 11 : raw.size(), 5, 4)).append("*/ ");
  }
  out.append(s, from, std::string::npos);
  if (CapsLockLog != 0 || PreMoTracing != 0) {
    // The step, the calls met, the last number given out and where the conversion ended.
    Ref<Str> line = StrCat(0, MakeStr("% CppStrs ", 0, 0), std::move(label));
    line = StrCat(0, std::move(line), CatFormInt(MakeStr(" ", 0, 0), seen, MakeStr(" ", 0, 0)));
    line = StrCat(0, std::move(line), CatFormInt(nullptr, StrLitCount, MakeStr(" ", 0, 0)));
    WriteDebugLog(StrCat(0, std::move(line), FormInt(static_cast<int32_t>(from))));
  }
  return ToStr(out);
}

void AppendHex(std::string& out, uint32_t value, int digits) {
  char hex[12];
  std::snprintf(hex, sizeof hex, "0x%0*X", digits, value);
  out += hex;
}

// One array definition in the static-string layout, and its comment line.
void Define(std::string& defs, const std::string& name, std::string_view raw, const std::string& comment_line) {
  // "Hello" under the name _S_1001 gives {-1,0xF000,3,5,0x6C6C6548,0x6F}: its length divided by 4
  // plus 2, the length, then the bytes packed four to a word with the first one lowest.
  std::string bytes = DecodeLiteral(raw);
  bool is_long = raw.size() > 7;
  defs.append("int ").append(name).append("[] = {");
  if (is_long) defs.append(comment_line).append("    ");
  defs.append("-1,0xF000,").append(std::to_string(bytes.size() / 4 + 2)).append(",").append(std::to_string(bytes.size()));
  int column = is_long ? 18 : 32;
  auto separator = [&] {
    // Each word adds 11 to the column with its comma, so a new line starts before a word that
    // would begin past column 57.
    if (column > 57) {
      defs += ",\n    ";
      column = 4;
    } else {
      defs += ",";
    }
    column += 11;
  };
  size_t full = bytes.size() / 4 * 4;
  for (size_t i = 0; i < full; i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
    separator();
    AppendHex(defs, word, 8);
  }
  if (full < bytes.size()) {
    uint32_t word = 0;
    int count = static_cast<int>(bytes.size() - full);
    for (int k = 0; k < count; ++k) word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[full + k])) << (8 * k);
    separator();
    AppendHex(defs, word, 2 * count);
    defs += "};";
  } else {
    // When the bytes fill whole words a zero word is added. A partly filled last word has zero
    // upper bytes already, so a zero byte follows the text either way.
    defs += ",0};";
  }
  // A long literal has its comment line after the opening brace, a short one at the end, where the
  // comment's own line feed is cut because one follows.
  if (!is_long) defs.append(comment_line, 0, comment_line.size() - 1);
  defs += '\n';
}

std::string HeaderBase() { return CppHdrName.substr(0, CppHdrName.find('.')); }

Ref<Str> Definitions() {
  Ref<IntArray> lines = MakeTxtAry(ToStr(StrLitList + "\n"), MakeStr("SayWhat", 0, 0));
  if (!lines) return nullptr;
  std::string defs = "\n\n// String literals for " + HeaderBase() + "...\n";
  std::string externs;
  defs.reserve(defs.size() + StrLitList.size() * 4);
  externs.reserve(StrLitList.size() * 2);
  for (Ref<Str> line; (line = GetTxAryLn(lines.Share()));) {
    std::string_view text = View(line.get());
    std::string name(text.substr(0, 7));
    // Skips the seven-character name and the tab that Collect put before the raw text.
    std::string_view raw = text.size() > 8 ? text.substr(8, kWindow) : std::string_view();
    std::string comment_line = " // \"" + CommentText(raw, 55, 44, 8) + "\"\n";
    externs.append("extern int ").append(name).append("[];").append(comment_line);
    Define(defs, name, raw, comment_line);
  }
  // From here the list holds declarations and not raw literals, and Header copies it as it stands,
  // so the definitions must be written first.
  StrLitList = std::move(externs);
  return ToStr(defs);
}

Ref<Str> Header() {
  std::string base = HeaderBase();
  std::string h = "// String literal headers for " + base + "...\n#ifndef _" + base + "__S_\n#define _" + base +
                  "__S_\n\n" + StrLitList + "\n#endif // _" + base + "__S_\n";
  // The header name stays set, so later texts are still converted, with numbering from 1001 again.
  StrLitList.clear();
  StrLitIndex.clear();
  StrLitCount = 0;
  return ToStr(h);
}

}  // namespace

std::string DecodeLiteral(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      c = raw[++i];
      if (IsOctal(c)) {
        int value = 0;
        for (int n = 0; n < 3 && i < raw.size() && IsOctal(raw[i]); ++n, ++i) value = value * 8 + (raw[i] - '0');
        --i;
        c = static_cast<char>(value & 0xFF);
      } else if (c == 'n') {
        c = '\n';
      } else if (c == 't') {
        c = '\t';
      } else if (c == 'r') {
        c = '\r';
      } else if (c == 'b') {
        c = '\b';
      }
    }
    auto byte = static_cast<unsigned char>(c);
    if (byte != 0 && byte <= 127) out += c;
  }
  return out;
}

Ref<Str> FixFunEquates(Ref<Str> text) {
  std::string s(View(text.get()));
  size_t define = FindFolded(s, kBaseDefine);
  // This clears the shared header's name too, so it has to be set after this call for CppStrLits
  // to convert anything.
  ResetStrLits();
  // The define text is 17 characters long, so this is the digit right after "0x".
  char digit = define != std::string::npos && define + 17 < s.size() ? s[define + 17] : '\0';
  StrLitPrefix = digit == '\0' ? std::string("_S_") : std::string("_") + digit + "_";
  // True for '0' to '3', whose codes differ in the two lowest bits alone; any other digit, or no
  // define, clears the option.
  if (digit != '\0' && (static_cast<unsigned char>(digit) & ~3u) == 0x30) {
    OptionWord = static_cast<int32_t>(static_cast<uint32_t>(OptionWord) | kOption1);
  } else {
    OptionWord = static_cast<int32_t>(static_cast<uint32_t>(OptionWord) & ~kOption1);
  }
  RemoveEquateMarkers(s);
  return ToStr(s);
}

Ref<Str> CppStrLits(Ref<Str> text, Ref<Str> label) {
  if (CppHdrName.empty()) return text;
  if (text) return Collect(std::string(View(text.get())), std::move(label));
  if (StrLitCount > 0) return Definitions();
  if (StrLitCount < 0) return Header();
  return nullptr;
}

}  // namespace mox
