// The pictures a grammar carries for the program built from it.
#include "grammar_lib/channels/icon_comments.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/text/str_compare.h"

namespace mox {
namespace {

constexpr std::string_view kSmallMarker = "// Magic16Icon.";
constexpr std::string_view kAppMarker = "// MagicApIcon.";
constexpr size_t kSmallPart = 2222;
constexpr size_t kAppPart = 4444;
constexpr size_t kCopiedChars = 99;
constexpr int32_t kShown = 88;
constexpr int32_t kCopied = 99;

struct Block {
  std::string_view marker;
  int32_t rows;        // rows that must follow the marker line
  size_t min_length;   // of each row
};

constexpr Block kSmallBlock{kSmallMarker, 16, 48};
constexpr Block kAppBlock{kAppMarker, 32, 80};

// The offset of the pattern ignoring case; 0 (like a missing one) for none.
int32_t Find(std::string_view pattern, std::string_view text) {
  int32_t at = FindTextNoCase(pattern.data(), static_cast<int32_t>(pattern.size()), text.data(),
                              static_cast<int32_t>(text.size()));
  return at > 0 ? at : 0;
}

// The text with every marker and the one character after it removed.
std::string WithoutMarker(std::string text, std::string_view marker) {
  for (;;) {
    int32_t at = FindTextNoCase(marker.data(), static_cast<int32_t>(marker.size()), text.data(),
                                static_cast<int32_t>(text.size()));
    if (at < 0) return text;
    text.erase(static_cast<size_t>(at), marker.size() + 1);
  }
}

// Line n (1-based) of the text; empty past its end.
std::string_view LineOf(std::string_view text, int32_t n) {
  size_t start = 0;
  for (int32_t k = 1; k < n; ++k) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) return {};
    start = lf + 1;
  }
  size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

struct Copy {
  int32_t status = 0;     // 99 copied; i a short row i; -i row i without its brace; 0 no marker
  int32_t at = 0;         // the marker's offset in the work text
  int32_t line = 0;       // the marker's line
  std::string last;       // the last line read
  std::string lines;      // the copied lines, when copied
};

Copy CopyBlock(const std::string& r, const Block& block) {
  Copy copy;
  copy.at = Find(block.marker, r);
  if (copy.at == 0) return copy;
  copy.line = 1 + static_cast<int32_t>(std::count(r.begin(), r.begin() + std::min(r.size(), static_cast<size_t>(copy.at) + 3), '\n'));
  std::string accumulator = "\n";
  for (int32_t i = 0; i <= block.rows + 1; ++i) {
    std::string_view line = LineOf(r, copy.line + i);
    copy.last = std::string(line);
    if (i > 0 && i <= block.rows && line.size() < block.min_length) {
      copy.status = i;
      return copy;
    }
    if (i <= block.rows && (line.empty() || line.front() != '{')) {
      copy.status = -i;
      return copy;
    }
    accumulator += "\n/";
    if (line.size() > 1) accumulator += line.substr(1, kCopiedChars);
  }
  copy.status = kCopied;
  copy.lines = std::move(accumulator);
  return copy;
}

Ref<Str> Shown(const std::string& text, const char* prefix, const char* suffix) {
  return ShowText(MakeStr(prefix, 0, 0), MakeStr(text.data(), static_cast<int32_t>(text.size()), 0), kShown,
                  MakeStr(suffix, 0, 0));
}

int32_t Pair(int32_t high, int32_t low) { return ShiftLeft(high, 16) | (low & 0xFFFF); }

}  // namespace

Ref<Str> IconHeader;

void IconFromMOX(Ref<Str> text) {
  std::string_view all = text ? std::string_view(text->Chars(), static_cast<size_t>(text->Length())) : std::string_view();
  int32_t a = Find("{// MagicApIcon.", all);
  int32_t b = Find("{// Magic16Icon.", all);
  IconHeader.Reset();
  std::string app = a > 0 ? WithoutMarker(std::string(all.substr(static_cast<size_t>(a), kAppPart)), kSmallMarker) : "";
  std::string r = b > 0 ? WithoutMarker(std::string(all.substr(static_cast<size_t>(b), kSmallPart)), kAppMarker) + "\n" + app
                        : app;
  Copy small = CopyBlock(r, kSmallBlock);
  std::string header;
  bool copied = false;
  if (small.status == kCopied) {
    header = small.lines + "\n";
    copied = true;
  }
  Copy big = CopyBlock(r, kAppBlock);
  if (big.status == kCopied) {
    header += big.lines + "\n\n";
    copied = true;
  }
  if (copied) IconHeader = MakeStr(header.data(), static_cast<int32_t>(header.size()), 0);
  int32_t status = WrapAdd(ShiftLeft(small.status, 16), big.status);
  LogLine("-- IcoFrmMOX ")
      .Int(status)
      .Text(" ")
      .Int(Pair(a, b))
      .Text(" ")
      .Int(Pair(small.at, small.line))
      .Text(" ")
      .Int(Pair(big.at, big.line))
      .Text(" ")
      .Int(static_cast<int32_t>(r.size()))
      .Text(" ")
      .Int(static_cast<int32_t>(header.size()))
      .Text(Shown(small.last, "\n  '", "'"))
      .Text(Shown(big.last, " '", "'"))
      .Text(Shown(header, " ", ""))
      .Write();
}

}  // namespace mox
