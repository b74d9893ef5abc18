// The clean-up of a module's C++ text in one byte buffer: the first pass that
// compacts and breaks lines while it writes behind its reading, the tail, the
// CR LF line ends and the padding.
#include "builder/cpp_output/clean_up.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "builder/compile_driver.h"
#include "builder/cpp_output/cpp_state.h"
#include "builder/cpp_output/text_views.h"
#include "grammar_lib/compile/stats_report.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/ref_odds.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"
#include "runtime/text/text_splice.h"
#include "window/events/boxed_values.h"

namespace mox {

namespace {

// Compacts and re-breaks C++ text inside one buffer, then widens its line ends on the way to the
// buffer's front. The source is copied in behind a front gap plus kReadAhead bytes; Cleaner reads
// it from there and writes from the gap, switching modes so that layout changes apply to code and
// not to literals or comments. The tail follows, and a last loop moves the result to offset 0.
// Both passes depend on writing staying behind reading, so the gap is sized first and the work
// repeated when it proves too small.
constexpr int32_t kReadAhead = 120;
constexpr int32_t kGapBase = 64;
constexpr int32_t kSpareWords = 1024;
constexpr int32_t kBreakColumn = 72;
constexpr int32_t kCommaColumn = 66;
constexpr int32_t kSemicolonColumn = 55;
constexpr int32_t kCatColumn = 55;
constexpr int32_t kCatReach = 80;
constexpr int32_t kCatLook = 55;
constexpr int32_t kJoinColumn = 64;
constexpr int32_t kPacifyLines = 8;
constexpr int32_t kPacifyCounts = 64;
constexpr int32_t kControlKey = 4;

Ref<Str> Text(const char* text) { return MakeStr(text, 0, 0); }

enum class Mode { kCode, kLiteral, kLineComment, kBlockComment };

// The extra front room the "_cat_(" breaks may need: half the weighted count
// of the calls when that half passes 888, else 0.
int32_t CatBreakRoom(std::string_view text) {
  // A call more than 123 characters past the end of the one before weighs 9, a nearer one 1. With
  // 200 distant calls the sum is 1800 and 900 is returned; with 190 the half is 855 and the result
  // 0.
  int64_t total = 0;
  int32_t counts = 0;
  size_t point = 0;
  for (size_t at; (at = text.find("_cat_(", point)) != std::string_view::npos; point = at + 6) {
    total += at - point > 123 ? 9 : 1;
    if (++counts % kPacifyCounts == 0) TimelyPacify(Text("Split measure "), static_cast<int32_t>(at));
  }
  int64_t half = total / 2;
  return half > 888 ? static_cast<int32_t>(half) : 0;
}

// Bytes from base_ to w_ are output that can still be taken back; bytes from r_ to end_ are unread
// source. A move back over a line end must also pop both memories and then call Relocate, or the
// line fields describe the wrong line.
class Cleaner {
 public:
  Cleaner(uint8_t* buffer, int32_t gap, int32_t length) : b_(buffer), base_(gap), w_(gap), r_(gap + kReadAhead) {
    end_ = r_ + length;
    line_start_ = w_;
  }

  // The first pass; returns the write position after it.
  int32_t Run();

 private:
  int32_t BackSpaces(IntObj* write, IntObj* column, IntObj* column_memory, IntObj* comment_memory);
  void Code(uint8_t c);
  void LineEnd(bool ended_in_comment);
  void PushLineEnd(bool ended_in_comment);
  void PutBreak();
  void Relocate();
  bool LastOnLine() const;
  bool NamespaceLine() const;
  bool CatBreakDue() const;
  uint8_t Next(int32_t ahead = 0) const { return r_ + ahead < end_ ? Blank(b_[r_ + ahead]) : 0; }
  static uint8_t Blank(uint8_t c) { return c == '\t' ? ' ' : c; }
  void Put(uint8_t c) {
    b_[w_++] = c;
    ++column_;
  }

  uint8_t* b_;
  int32_t base_;
  int32_t w_;
  int32_t r_;
  int32_t end_ = 0;
  Mode mode_ = Mode::kCode;
  uint8_t quote_ = 0;
  // Open braces without those of namespaces, so text directly inside a namespace counts as
  // outermost.
  int32_t depth_ = 0;
  int32_t column_ = 0;
  int32_t indent_ = 0;
  int32_t line_start_ = 0;
  bool at_line_start_ = true;
  bool pending_ = false;
  bool prev_empty_ = false;
  int32_t lines_ = 0;
  // The columns of the last four line ends, one byte each, the newest lowest. After line ends at
  // columns 40 and 72 it holds 40 * 256 + 72.
  uint32_t column_memory_ = 0;
  // One bit per line end, the newest lowest, set where the line ended in a line comment. Code
  // pulled up behind such a line would become part of the comment.
  uint32_t comment_memory_ = 0;
};

int32_t Cleaner::Run() {
  while (r_ < end_) {
    uint8_t c = Blank(b_[r_++]);
    switch (mode_) {
      case Mode::kLiteral:
        // A line feed closes a literal even without its quote, so a stray quote affects its own
        // line and not the rest of the text.
        if (c == '\n') {
          mode_ = Mode::kCode;
          LineEnd(false);
          break;
        }
        Put(c);
        // The character after a backslash is copied with it, so an escaped quote does not close
        // the literal. A line feed is left to the test above.
        if (c == '\\' && r_ < end_ && b_[r_] != '\n') {
          Put(Blank(b_[r_++]));
        } else if (c == quote_) {
          mode_ = Mode::kCode;
        }
        break;
      case Mode::kLineComment:
        if (c == '\n') {
          mode_ = Mode::kCode;
          LineEnd(true);
        } else {
          Put(c);
        }
        break;
      case Mode::kBlockComment:
        if (c == '/' && b_[w_ - 1] == '*') mode_ = Mode::kCode;
        Put(c);
        // Line ends inside a block comment bypass LineEnd: empty lines and trailing blanks survive
        // there, and neither memory is shifted.
        if (c == '\n') {
          column_ = 0;
          line_start_ = w_;
        }
        break;
      case Mode::kCode:
        Code(c);
        break;
    }
  }
  return w_;
}

void Cleaner::Code(uint8_t c) {
  if (c == '\n') {
    LineEnd(false);
    return;
  }
  if (c == ' ') {
    if (at_line_start_) {
      Put(c);
      ++indent_;
      return;
    }
    // A blank this far right is a place to break, but the break waits for the next visible
    // character, so a line that ends here gets none.
    if (column_ > kBreakColumn) pending_ = true;
    uint8_t before = b_[w_ - 1];
    if (before == '(' || before == '{') return;
    if (before == ' ' && w_ - 2 >= line_start_ && std::strchr(",;=", b_[w_ - 2]) != nullptr) return;
    Put(c);
    return;
  }
  if (c < ' ' || c > '~') {
    Put(c);
    return;
  }
  if (c == '/' && Next() == '/' && at_line_start_ &&
      std::string_view(reinterpret_cast<const char*>(b_ + r_), static_cast<size_t>(end_ - r_))
          .starts_with("/ V2_LINE_ ") &&
      (column_memory_ & 0xFF) < kJoinColumn && line_start_ > base_) {
    // A source-line marker goes to the end of the line before.
    w_ = line_start_ - 1;
    column_ = static_cast<int32_t>(column_memory_ & 0xFF);
    // The join removes one line end, so one entry leaves each memory.
    column_memory_ >>= 8;
    comment_memory_ >>= 1;
    Relocate();
    Put(' ');
  }
  if (pending_) PutBreak();
  at_line_start_ = false;
  // Keeping this brace out of depth_ lets single empty lines inside a namespace survive LineEnd;
  // it also stays on the line where the source has it.
  bool namespace_brace = c == '{' && depth_ == 0 && NamespaceLine();
  // These characters are pulled up behind the last visible one: "f(a", a line end and "  )" become
  // "f(a)". An opening brace moves when it is the last thing on its line, and gets one blank
  // before it.
  if (c == ')' || c == ';' || c == ',' || c == '}' || (c == '{' && !namespace_brace && LastOnLine())) {
    IntObj write, column, column_memory, comment_memory;
    write.value = w_;
    column.value = column_;
    column_memory.value = static_cast<int32_t>(column_memory_);
    comment_memory.value = static_cast<int32_t>(comment_memory_);
    if (BackSpaces(&write, &column, &column_memory, &comment_memory) != 0) {
      w_ = write.value;
      column_ = column.value;
      column_memory_ = static_cast<uint32_t>(column_memory.value);
      comment_memory_ = static_cast<uint32_t>(comment_memory.value);
      Relocate();
      if (c == '{') Put(' ');
    }
  }
  if (c == '{' && !namespace_brace) ++depth_;
  // The closing brace of a namespace has no counted partner and must not take the depth below 0.
  if (c == '}' && depth_ > 0) --depth_;
  Put(c);
  if (c == '"' || c == '\'') {
    mode_ = Mode::kLiteral;
    quote_ = c;
  } else if (c == '/' && (Next() == '/' || Next() == '*')) {
    mode_ = Next() == '/' ? Mode::kLineComment : Mode::kBlockComment;
    Put(b_[r_++]);
    column_memory_ = 0;
  } else if (c == ',' && column_ > kCommaColumn) {
    pending_ = true;
  } else if (c == ';' && column_ > kSemicolonColumn) {
    pending_ = true;
  } else if (c == '=' && Next() != '=' && column_ > kCommaColumn) {
    pending_ = true;
  } else if (c == '(' && CatBreaksOn != 0 && CatBreakDue()) {
    pending_ = true;
  }
}

// Moves the character about to be written back over blanks and line ends to
// follow the last non-blank character, never across the end of a line that
// ended in a line comment. 1 when it moved.
int32_t Cleaner::BackSpaces(IntObj* write, IntObj* column, IntObj* column_memory, IntObj* comment_memory) {
  int32_t p = write->value;
  int32_t col = column->value;
  auto cols = static_cast<uint32_t>(column_memory->value);
  auto comments = static_cast<uint32_t>(comment_memory->value);
  while (p > base_ && (b_[p - 1] == ' ' || b_[p - 1] == '\n')) {
    if (b_[p - 1] == '\n') {
      // Returning before any result is stored leaves the caller's position and memories as they
      // were.
      if ((comments & 1) != 0) return 0;
      col = static_cast<int32_t>(cols & 0xFF);
      cols >>= 8;
      comments >>= 1;
    } else {
      --col;
    }
    --p;
  }
  if (p == write->value) return 0;
  write->value = p;
  column->value = col;
  column_memory->value = static_cast<int32_t>(cols);
  comment_memory->value = static_cast<int32_t>(comments);
  return 1;
}

// Cuts trailing blanks and ends the line. An empty line is dropped inside braces and after another
// empty line, yet one is kept after a line comment. Dropping needs no undoing, because the cut has
// already brought w_ back to line_start_.
void Cleaner::LineEnd(bool ended_in_comment) {
  pending_ = false;
  while (w_ > line_start_ && b_[w_ - 1] == ' ') --w_;
  bool empty = w_ == line_start_;
  bool after_comment = (comment_memory_ & 1) != 0 && line_start_ > base_;
  bool drop = empty && !after_comment && (depth_ > 0 || prev_empty_);
  if (!drop) {
    PushLineEnd(ended_in_comment);
    prev_empty_ = empty;
  }
  column_ = 0;
  indent_ = 0;
  at_line_start_ = true;
  line_start_ = w_;
}

// Writes the line ends outside block comments, so both memories shift in step with the output. The
// cap at 255 keeps a long line's column from spilling into its neighbour's byte.
void Cleaner::PushLineEnd(bool ended_in_comment) {
  comment_memory_ = (comment_memory_ << 1) | (ended_in_comment ? 1u : 0u);
  column_memory_ = (column_memory_ << 8) + static_cast<uint32_t>(std::min(column_, 255));
  b_[w_++] = '\n';
  if (++lines_ % kPacifyLines == 0) TimelyPacify(Text("Split cleanup "), lines_);
}

// A pending break: a line end and the indentation plus four blanks, while
// the writing stays behind the reading.
void Cleaner::PutBreak() {
  pending_ = false;
  // Without room the break is given up and the line stays long, since writing over unread source
  // would lose text.
  if (w_ + indent_ + 4 >= r_) return;
  if (column_ > kBreakColumn && w_ > line_start_ && b_[w_ - 1] == ' ') {
    --w_;
    --column_;
  }
  PushLineEnd(false);
  prev_empty_ = false;
  line_start_ = w_;
  // indent_ is left unchanged, so a second break in a line indented by 4 also continues at column
  // 8.
  std::memset(b_ + w_, ' ', static_cast<size_t>(indent_ + 4));
  w_ += indent_ + 4;
  column_ = indent_ + 4;
}

// After the writing moved back: when it crossed a line end, the start,
// indentation and emptiness of the line it is on now.
void Cleaner::Relocate() {
  at_line_start_ = false;
  if (w_ >= line_start_) return;
  int32_t p = w_;
  while (p > base_ && b_[p - 1] != '\n') --p;
  line_start_ = p;
  indent_ = 0;
  while (line_start_ + indent_ < w_ && b_[line_start_ + indent_] == ' ') ++indent_;
  // The byte before p ends the line above; that line is empty when another line feed or the start
  // of the output comes directly before it.
  prev_empty_ = p > base_ && (p - 1 == base_ || b_[p - 2] == '\n');
}

bool Cleaner::LastOnLine() const {
  int32_t p = r_;
  while (p < end_ && Blank(b_[p]) == ' ') ++p;
  return p >= end_ || b_[p] == '\n';
}

bool Cleaner::NamespaceLine() const {
  std::string_view line(reinterpret_cast<const char*>(b_ + line_start_ + indent_),
                        static_cast<size_t>(w_ - line_start_ - indent_));
  return line.starts_with("namespace") && (line.size() == 9 || line[9] == ' ');
}

bool Cleaner::CatBreakDue() const {
  // The next line end, comma and blank must all lie at column 80 or beyond. At column 60 a comma
  // 30 characters on gives 90 and allows the break, one 10 on gives 70 and forbids it. A stop not
  // found within kCatLook characters counts as lying at their end.
  if (column_ <= kCatColumn || w_ - 7 < line_start_ ||
      std::memcmp(b_ + w_ - 7, "(_cat_(", 7) != 0) {
    return false;
  }
  std::string_view rest(reinterpret_cast<const char*>(b_ + r_),
                        static_cast<size_t>(std::min(end_ - r_, kCatLook)));
  auto reach = [&](char stop) {
    size_t at = rest.find(stop);
    return column_ + static_cast<int32_t>(at == std::string_view::npos ? rest.size() : at) >= kCatReach;
  };
  if (!reach('\n') || !reach(',') || !reach(' ')) return false;
  // A directly nested call can ask for the break itself, so this one waits while the line is not
  // past kBreakColumn.
  return !(rest.starts_with("_cat_(") && column_ <= kBreakColumn);
}

Ref<Str> SizesLine(const char* prefix, Ref<Str> label, int32_t a, int32_t b) {
  Ref<Str> line = StrCat(0, Text(prefix), std::move(label));
  line = StrCat(0, std::move(line), CatFormInt(Text(" "), a, Text(" ")));
  return StrCat(0, std::move(line), FormInt(b));
}

int32_t CountLineFeeds(const uint8_t* from, int32_t n) {
  return static_cast<int32_t>(std::count(from, from + n, static_cast<uint8_t>('\n')));
}

}  // namespace

Ref<Str> CleanByReplacing(Ref<Str> text) {
  // Each pair is the text to find and its replacement, while ReplacAll takes the replacement
  // first.
  static constexpr const char* kSteps[][2] = {{" \n", "\n"}, {"\n\n\n", "\n\n"}, {"{ ", "{"}, {"\n\n}", "\n}"},
                                               {"{\n}", "{}"}, {";\n}", ";}"},     {"}\n}", "}}"}, {"\t", " "}};
  for (int32_t length = -1; length != StrLength(text.get());) {
    length = StrLength(text.get());
    for (const auto& step : kSteps) text = ReplacAll(Text(step[1]), Text(step[0]), std::move(text));
  }
  return text;
}

Ref<Str> CleanUpCppWithGap(Ref<Str> label, Ref<Str> text, Ref<Str> tail, int32_t log, int32_t gap) {
  CleanLen = 0;
  int32_t length = StrLength(text.get());
  if (length < 3) return text;
  std::string_view source = View(text.get());
  std::string stats;
  if (StrLength(tail.get()) > 0) {
    Ref<Str> report = StatsReport();
    stats = std::string(View(report.get()));
    WriteDebugLog(StrCat(0, Text("*** C++: "), std::move(report)));
  }
  // An empty statistics report leaves the tail out as well.
  std::string tail_text = stats.empty() ? std::string() : std::string(View(tail.get())) + "\n/* " + stats + " */\n";
  if (CatBreaksOn != 0) gap += CatBreakRoom(source);
  // Each round copies from source again, which is a view into text, so text must stay alive until
  // a round succeeds.
  for (;;) {
    int32_t size = length + gap + kReadAhead + static_cast<int32_t>(tail_text.size());
    if (log != 0) WriteDebugLog(SizesLine("+ CleanCp ", label.Share(), length, size));
    CleanBuf = NewIntAry(0, size / 4 + kSpareWords);
    if (!CleanBuf) return CleanByReplacing(std::move(text));
    uint8_t* b = CleanBuf->Bytes();
    std::memcpy(b + gap + kReadAhead, source.data(), static_cast<size_t>(length));
    int32_t w = Cleaner(b, gap, length).Run();
    // The tail is added after the pass and so is not re-laid, but its line feeds are counted and
    // converted with the others.
    std::memcpy(b + w, tail_text.data(), tail_text.size());
    w += static_cast<int32_t>(tail_text.size());
    if (log != 0) WriteDebugLog(SizesLine("* CleanCp ", label.Share(), w - gap, size));
    int32_t n = w - gap;
    int32_t line_feeds = CountLineFeeds(b + gap, n);
    bool cr_only = (StartKeys & kControlKey) != 0;
    if (!cr_only && line_feeds > gap) {
      // The CR LF line ends would catch up with the reading: a wider gap.
      WriteDebugLog(CatFormInt(Text("** OOPS ** "), line_feeds, Text(" line ends, a wider gap")));
      // Reading and writing start the same distance apart whatever the gap, so the next round
      // yields as many line ends and this gap holds them: 100 line ends in a gap of 64 lead to
      // 164.
      gap = line_feeds + kGapBase;
      continue;
    }
    int32_t q = 0;
    // Each CR LF uses up one byte of the gap, so q stays at or behind p while there are no more
    // line feeds than gap bytes. With CR alone nothing grows, which is why the test above is then
    // skipped.
    for (int32_t p = gap; p < w; ++p) {
      if (b[p] != '\n') {
        b[q++] = b[p];
      } else {
        b[q++] = '\r';
        if (!cr_only) b[q++] = '\n';
      }
    }
    // Length 6 gets one CR LF and becomes 8; length 7 gets a blank and two CR LF and becomes 12.
    // The spare words of the buffer leave room for this.
    if (q % 4 != 0) {
      if (q % 2 != 0) b[q++] = ' ';
      do {
        b[q++] = '\r';
        b[q++] = '\n';
      } while (q % 4 != 0);
    }
    CleanLen = q;
    if (log != 0) WriteDebugLog(SizesLine("- CleanCp ", std::move(label), length, q));
    return MakeStr(reinterpret_cast<const char*>(b), q, 0);
  }
}

Ref<Str> CleanUpCpp(Ref<Str> label, Ref<Str> text, Ref<Str> tail, int32_t log) {
  std::string_view source = View(text.get());
  int32_t lines = static_cast<int32_t>(std::count(source.begin(), source.end(), '\n'));
  if (!source.empty() && source.back() != '\n') ++lines;
  // Two bytes per line leave room for the added CR and for about one extra break per line; 1000
  // lines give 2064.
  int32_t gap = 2 * lines + kGapBase;
  return CleanUpCppWithGap(std::move(label), std::move(text), std::move(tail), log, gap);
}

}  // namespace mox
