// The clean-up of C++ text: the padding to whole words, CR LF line ends, the
// moves of closing characters and braces, the line-end rules, the breaks, the
// joining of source-line markers, and line ends kept when the gap is small.
#include "builder/cpp_output/clean_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cpp_output_fixture.h"

namespace mox::testing {
namespace {

class CleanUpTest : public CppOutputTest {
 protected:
  // Passes an empty Ref as the tail, so the result holds the cleaned text and its padding alone,
  // without the statistics that follow a tail.
  std::string Clean(const std::string& text, int32_t log = 0) {
    return T(CleanUpCpp(S("Test "), S(text), Ref<Str>(), log));
  }
  // The cleaned text with CR LF read as LF and the padding dropped.
  std::string CleanLf(const std::string& text) {
    std::string out = Clean(text);
    std::string lf;
    // A CR is dropped only when an LF follows it, so a lone CR survives and makes the comparison
    // fail. The test on i + 1 comes first and keeps a CR at the very end from looking past the
    // text.
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] != '\r' || i + 1 >= out.size() || out[i + 1] != '\n') lf += out[i];
    }
    while (!lf.empty() && (lf.back() == '\n' || lf.back() == ' ')) lf.pop_back();
    return lf;
  }
};

TEST_F(CleanUpTest, LengthsArePaddedToWholeWords) {
  // The number of added characters depends on the length modulo 4 after line ends have become CR
  // LF. Seven characters take a blank and two line ends to reach 12, five take a blank and one
  // line end to reach 8, six take one line end, and eight take nothing. In the last row "ab;\ncd"
  // first grows from six to seven characters and then pads to 12.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"abcdefg", "abcdefg \r\n\r\n"}, {"abcde", "abcde \r\n"}, {"abcdef", "abcdef\r\n"},
               {"abcdefgh", "abcdefgh"},       {"ab;\ncd", "ab;\r\ncd \r\n\r\n"}};
  for (const auto& c : cases) {
    std::string out = Clean(c.in);
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_EQ(CleanLen, static_cast<int32_t>(out.size()));
    ASSERT_TRUE(CleanBuf);
    // CleanBuf is an array of integers while CleanLen counts bytes, so the buffer is viewed as
    // characters and cut at CleanLen.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CleanBuf->Bytes()), static_cast<size_t>(CleanLen)), out);
  }
  EXPECT_EQ(Clean("ab"), "ab") << "too short to clean";
  // The cases above left CleanLen above zero, so the 0 shows that the call resets it even when it
  // returns the text unchanged.
  EXPECT_EQ(CleanLen, 0);
}

TEST_F(CleanUpTest, CompactsCodeAndLeavesLiteralsAndCommentsAlone) {
  // Closing characters move up to the line before them, except after a line comment, where they
  // would become part of the comment. The two namespace rows differ in where the brace stands: on
  // the namespace line it does not count as an enclosing brace, so one empty line stays; on a line
  // of its own it counts, and the empty lines go.
  const struct {
    const char* why;
    const char* in;
    const char* out;
  } cases[] = {
      {"blank before a comma", "f(a , b);", "f(a, b);"},
      {"blanks inside parentheses", "f( a );", "f(a);"},
      {"one blank after a comma", "f(a,    b);", "f(a, b);"},
      {"a brace alone moves up", "if (x)\n{\n  y = 1;\n  }\n", "if (x) {\n  y = 1;}"},
      {"closing characters follow their line", "f(a\n  )\n  ;\n", "f(a);"},
      {"trailing blanks go", "int a;   \nint b;", "int a;\nint b;"},
      {"empty lines inside braces go", "x {\n  a;\n\n\n  b;\n}\n", "x {\n  a;\n  b;}"},
      {"one empty line stays outside", "a;\n\n\n\nb;\n\nc;", "a;\n\nb;\n\nc;"},
      {"tabs read as blanks", "f(\ta,\t\tb);", "f(a, b);"},
      {"literals untouched", "s = \"a ,  ( b )\" ;", "s = \"a ,  ( b )\";"},
      {"character literals untouched", "c = ' ' ;", "c = ' ';"},
      {"line comments untouched", "a; // x ,  ( y )\n", "a; // x ,  ( y )"},
      {"block comments untouched", "a /* ( x ) , */ ;", "a /* ( x ) , */;"},
      {"nothing crosses a comment's line end", "a // c\n  ;\n", "a // c\n  ;"},
      {"empty line after a comment stays", "x {\n  a; // c\n\n  b;\n}", "x {\n  a; // c\n\n  b;}"},
      {"a brace below the namespace line counts", "namespace app\n  {\nint a;\n\n\nint b;\n}\n", "namespace app {\nint a;\nint b;}"},
      {"a brace on the namespace line", "namespace app {\nint a;\n\n\nint b;\n}", "namespace app {\nint a;\n\nint b;}"},
      {"marker joins its line", "int a;\n// V2_LINE_ 12\nint b;", "int a; // V2_LINE_ 12\nint b;"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanLf(c.in), c.out) << c.why;
}

TEST_F(CleanUpTest, LongLinesBreakAfterCommasWithTheIndentationPlusFour) {
  std::string in = "  call(";
  for (int i = 0; i < 20; ++i) in += "argument" + std::to_string(i) + ", ";
  in += "last);\n";
  std::string out = CleanLf(in);
  size_t lines = 0;
  // The end e is tested before each pass, so the last line, for which find returns npos, is still
  // checked before the loop stops.
  for (size_t p = 0, e = 0; e != std::string::npos; p = e + 1, ++lines) {
    e = out.find('\n', p);
    std::string line = out.substr(p, e == std::string::npos ? std::string::npos : e - p);
    EXPECT_LE(line.size(), 80u) << line;
    if (lines > 0) {
      // The call is indented by 2, so a continuation has 2 + 4 = 6 blanks and then the first
      // letter of an argument. This also means that "last);" may not begin a line of its own.
      EXPECT_EQ(line.substr(0, 7), "      a") << line;
    }
  }
  EXPECT_GT(lines, 2u);
  std::string joined;
  for (char c : out) {
    if (c != '\n' && c != ' ') joined += c;
  }
  std::string want;
  for (char c : in) {
    if (c != '\n' && c != ' ') want += c;
  }
  EXPECT_EQ(joined, want) << "only blanks and line ends change";
}

TEST_F(CleanUpTest, ControlAtStartGivesCarriageReturnsAlone) {
  StartKeys = 4;
  EXPECT_EQ(Clean("a;\nb;\nc;"), "a;\rb;\rc;");
  // StartKeys changes the line ends inside the text but not the padding: the seven characters
  // still take a blank and two CR LF pairs to reach 12.
  EXPECT_EQ(Clean("a;\nb;\nc"), "a;\rb;\rc \r\n\r\n");
}

TEST_F(CleanUpTest, TheTailFollowsWithTheStatistics) {
  std::string out = T(CleanUpCpp(S("Test "), S("int a;\n"), S("// end"), 0));
  // "int a;" and "// end" take eight characters each with their CR LF, which makes the 16 compared
  // here; the statistics comment comes after them.
  EXPECT_EQ(out.substr(0, 16), "int a;\r\n// end\r\n");
  EXPECT_NE(out.find("\r\n/* "), std::string::npos);
  EXPECT_EQ(out.size() % 4, 0u);
  EXPECT_NE(Log().find("*** C++: "), std::string::npos);
}

TEST_F(CleanUpTest, LogLinesNameTheLabelAndSizes) {
  Clean("int a;\n", 1);
  std::string log = Log();
  for (const char* start : {"+ CleanCp Test ", "* CleanCp Test ", "- CleanCp Test "}) {
    EXPECT_NE(log.find(start), std::string::npos) << start << " in " << log;
  }
}

// A module full of breaks cleaned with a gap far too small for its line
// ends: not one line feed is lost, and the text is what the full gap gives.
TEST_F(CleanUpTest, ATinyGapKeepsEveryLineFeed) {
  std::string in;
  for (int line = 0; line < 200; ++line) {
    in += "  f(";
    for (int i = 0; i < 12; ++i) in += "value" + std::to_string(i) + "    ,      ";
    in += "x);\n";
  }
  std::string full = Clean(in);
  // Must be checked before the second clean-up, which is expected to write this same message into
  // the log.
  EXPECT_EQ(Log().find("** OOPS ** "), std::string::npos) << "the full gap suffices";
  std::string tiny = T(CleanUpCppWithGap(S("Test "), S(in), Ref<Str>(), 0, 1));
  EXPECT_NE(Log().find("** OOPS ** "), std::string::npos) << "the tiny gap was widened";
  EXPECT_EQ(tiny, full);
  for (size_t i = 0; i < tiny.size(); ++i) {
    if (tiny[i] == '\r') {
      // For a CR in the last place, tiny[i + 1] reads the terminating zero that std::string
      // guarantees, so the check fails cleanly instead of reading out of range.
      EXPECT_EQ(tiny[i + 1], '\n') << "a lone CR at " << i;
    }
  }
  // Even with the blanks around its commas compacted, a source line has about 105 characters, over
  // the limit of 80. Each of the 200 lines therefore needs at least one break, which gives 400
  // line feeds.
  EXPECT_GE(std::count(tiny.begin(), tiny.end(), '\n'), 400) << "a break on every line";
}

// Unlike CleanUpCpp, this path neither turns LF into CR LF nor pads: "a\tb" comes back as three
// characters.
TEST_F(CleanUpTest, TheFallbackRepeatsItsReplacementsUntilNothingChanges) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a; \n\n\n\nb;", "a;\n\nb;"},
               {"f() { \n  x;\n}\n}", "f() {\n  x;}}"},
               {"{\n\n}", "{}"},
               {"a\tb", "a b"}};
  for (const auto& c : cases) EXPECT_EQ(T(CleanByReplacing(S(c.in))), c.out) << c.in;
}

}  // namespace
}  // namespace mox::testing
