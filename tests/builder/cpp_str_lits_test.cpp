// The string literals of the C++ output: names given in collect mode, the
// array definitions and extern header of emit mode, the base digit, and the
// literals that stay run-time strings.
#include "builder/cpp_output/str_lits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cpp_output_fixture.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/static_data.h"

namespace mox::testing {
namespace {

// CppStrLits has two modes, chosen by its text argument: given a text it collects literals and
// returns the text with names in their place, and given an empty Ref it emits what was collected.
// Collect therefore has to run before Emit.
class CppStrLitsTest : public CppOutputTest {
 protected:
  std::string Collect(const std::string& text) { return T(CppStrLits(S(text), S("Lits "))); }
  std::string Emit() { return T(CppStrLits(Ref<Str>(), S("Lits "))); }
};

// The numbers between the braces of a definition, comments left out.
std::vector<uint32_t> DefinedWords(const std::string& defs, const std::string& name) {
  size_t at = defs.find("int " + name + "[] = {");
  size_t open = defs.find('{', at);
  size_t close = defs.find('}', open);
  std::string body = defs.substr(open + 1, close - open - 1);
  // Comments are removed first because they quote the literal, whose digits would otherwise be
  // read as words. Without a following line end the count becomes huge, and erase then cuts to the
  // end of the body.
  for (size_t c; (c = body.find("//")) != std::string::npos;) body.erase(c, body.find('\n', c) - c);
  std::vector<uint32_t> words;
  for (const char* p = body.c_str(); *p != '\0';) {
    char* end = nullptr;
    // Base 0 accepts both the decimal and the 0x forms, and the cast turns -1 into 0xFFFFFFFF.
    // Where no number starts, as at a comma, end equals p and the scan moves on by one character.
    long long v = std::strtoll(p, &end, 0);
    if (end == p) {
      ++p;
      continue;
    }
    words.push_back(static_cast<uint32_t>(v));
    p = end;
  }
  return words;
}

// The words of the run time's own static string of the same text.
template <size_t N>
std::vector<uint32_t> StaticWords(const StaticString<N>& s) {
  // Copies the whole object, header words as well as characters, so a change to the layout of
  // StaticString shows up as a difference from the emitted definitions.
  std::vector<uint32_t> words(sizeof s / 4);
  std::memcpy(words.data(), &s, sizeof s);
  return words;
}

constinit StaticString kHi("Hi");
constinit StaticString kEight("abcdefgh");
constinit StaticString kSeven("abcdefg");
constinit StaticString kLong("The quick brown fox jumps over the lazy dog, twice over.");
constinit StaticString kOctal("A27");
constinit StaticString kEscapes("a\nb\tc\"d\\e");

TEST_F(CppStrLitsTest, HiBecomesTheFirstNameAndOneDefinitionLine) {
  EXPECT_EQ(Collect("x = _Str_(\"Hi\");\n"), "x = _S_1001 /*Hi*/ ;\n");
  // The list changes its form over time: after collecting it holds name, tab and text, and after
  // emitting it holds the extern lines that a later call puts into the header.
  EXPECT_EQ(StrLitList, "_S_1001\tHi\n");
  std::string defs = Emit();
  // Characters are packed with the first one in the lowest byte: H is 0x48 and i is 0x69, which
  // gives 0x6948. The upper two bytes stay zero and end the string.
  EXPECT_EQ(defs, "\n\n// String literals for App...\nint _S_1001[] = {-1,0xF000,2,2,0x6948}; // \"Hi\"\n");
  EXPECT_EQ(DefinedWords(defs, "_S_1001"), StaticWords(kHi));
  EXPECT_EQ(StrLitList, "extern int _S_1001[]; // \"Hi\"\n");
}

TEST_F(CppStrLitsTest, EightCharactersEndWithTheZeroWordOnTheSecondLine) {
  Collect("f(_Str_(\"abcdefgh\"));");
  std::string defs = Emit();
  // Eight characters fill two words completely, so a third word of 0 is needed to end the string.
  // The fourth word, 8, is the length.
  EXPECT_NE(defs.find("int _S_1001[] = { // \"abcdefgh\"\n    -1,0xF000,4,8,0x64636261,0x68676665,0};\n"),
            std::string::npos)
      << defs;
  EXPECT_EQ(DefinedWords(defs, "_S_1001"), StaticWords(kEight));
}

TEST_F(CppStrLitsTest, DefinitionsHoldTheWordsOfTheRunTimesStaticStrings) {
  Collect("a(_Str_(\"abcdefg\"));\nb(_Str_(\"The quick brown fox jumps over the lazy dog, twice over.\"));\n"
          "c(_Str_(\"\\101\\0627\"));\nd(_Str_(\"a\\nb\\tc\\\"d\\\\e\"));\n");
  std::string defs = Emit();
  EXPECT_EQ(DefinedWords(defs, "_S_1001"), StaticWords(kSeven));
  EXPECT_EQ(DefinedWords(defs, "_S_1002"), StaticWords(kLong));
  EXPECT_EQ(DefinedWords(defs, "_S_1003"), StaticWords(kOctal));
  EXPECT_EQ(DefinedWords(defs, "_S_1004"), StaticWords(kEscapes));
  // The long one wraps past column 57 and its comment is shortened to 44 + 8.
  EXPECT_NE(defs.find(",0x206E776F,\n    0x"), std::string::npos) << defs;
  EXPECT_NE(defs.find("// \"The quick brown fox jumps over the lazy dog,..ce over.\"\n"), std::string::npos) << defs;
  for (size_t p = 0, e; (e = defs.find('\n', p)) != std::string::npos; p = e + 1) {
    EXPECT_LE(e - p, 80u) << defs.substr(p, e - p);
  }
}

TEST_F(CppStrLitsTest, NamesFollowTheCaseRuleOfTheTable) {
  // A text that differs only in case from an earlier one gets a new name at each use: Abc takes
  // 1003 and then 1004. ABC, the first of its spellings, is found again as 1002.
  const struct {
    const char* text;
    const char* name;
  } cases[] = {{"same", "_S_1001"}, {"same", "_S_1001"}, {"ABC", "_S_1002"}, {"Abc", "_S_1003"},
               {"Abc", "_S_1004"},  {"ABC", "_S_1002"},  {"SAME", "_S_1005"}};
  for (const auto& c : cases) {
    std::string out = Collect(std::string("_Str_(\"") + c.text + "\")");
    EXPECT_EQ(out.substr(0, 7), c.name) << c.text;
  }
  // Holds the last number given out, not how many literals there are: five names end at 1005.
  EXPECT_EQ(StrLitCount, 1005);
}

TEST_F(CppStrLitsTest, CallsThatStayOrChangeInOtherWays) {
  // Two kinds of refusal are told apart. A literal that cannot be a static string, such as one
  // with a tab, a zero or the octal escape \310 (200), keeps its own call while later ones are
  // still converted. A literal not followed by a closing parenthesis ends the scan, so the rest of
  // the text stays as it is. In the comment closer row the star becomes a plus, since the quoted
  // text would otherwise end the generated comment early.
  const struct {
    const char* why;
    std::string in;
    std::string out;
  } cases[] = {
      {"empty literal", "a(_Str_(\"\"), b);", "a(Null_Str, b);"},
      {"empty literal not closed stops there", "a(_Str_(\"\"+x), _Str_(\"b\"));", "a(_Str_(\"\"+x), _Str_(\"b\"));"},
      {"comment closer", "_Str_(\"x*/y\")", "_S_1001 /*x+/y*/ "},
      {"escaped quote", "_Str_(\"a\\\"b\")", "_S_1001 /*a\\\"b*/ "},
      {"not closed by a parenthesis stops there", "_Str_(\"a\"+s); _Str_(\"b\")", "_Str_(\"a\"+s); _Str_(\"b\")"},
      {"converted before the stop", "_Str_(\"b\") _Str_(\"a\"x _Str_(\"c\")", "_S_1001 /*b*/  _Str_(\"a\"x _Str_(\"c\")"},
      {"tab stays a call", "_Str_(\"a\tb\") _Str_(\"a\")", "_Str_(\"a\tb\") _S_1001 /*a*/ "},
      {"byte 200 stays a call", "_Str_(\"a\xC8\")", "_Str_(\"a\xC8\")"},
      {"escape of 200 stays a call", "_Str_(\"a\\310\")", "_Str_(\"a\\310\")"},
      {"escape of 0 stays a call", "_Str_(\"a\\0\")", "_Str_(\"a\\0\")"},
      {"hex escape stays a call", "_Str_(\"\\x41\")", "_Str_(\"\\x41\")"},
      {"no closing quote on the line", "_Str_(\"abc\n\")", "_Str_(\"abc\n\")"},
      {"long line shortens the comment",
       "                                                            f(_Str_(\"0123456789abcdef\"));",
       "                                                            f(_S_1001 /*01234..cdef*/ );"},
  };
  for (const auto& c : cases) {
    // Every row expects its numbering to start at 1001, so the table is emptied first.
    ResetStrLits();
    CppHdrName = "App.h";
    EXPECT_EQ(Collect(c.in), c.out) << c.why;
  }
  ResetStrLits();
  CppHdrName = "App.h";
  // An empty literal becomes Null_Str and takes neither a list entry nor a number.
  Collect("_Str_(\"\")");
  EXPECT_EQ(StrLitList, "");
  EXPECT_EQ(StrLitCount, 0);
}

TEST_F(CppStrLitsTest, OctalEscapesTakeAtMostThreeDigits) {
  // \101 is 65, the letter A. \062 is the digit 2 and stops after three digits, so the 7 stands
  // for itself.
  EXPECT_EQ(DecodeLiteral("\\101\\0627"), "A27");
  // The 8 is no octal digit, so \1 ends before it. The expected string is written in two pieces
  // because the compiler would otherwise read the 8 as part of the hex escape.
  EXPECT_EQ(DecodeLiteral("\\7x\\18"), "\ax\x01" "8");
  EXPECT_EQ(DecodeLiteral("\\n\\t\\r\\b\\q\\\\"), "\n\t\r\bq\\");
}

TEST_F(CppStrLitsTest, NineThousandLiteralsNameOnlyEightThousandNineHundredAndNinetyNine) {
  std::string text;
  for (int i = 0; i < 9000; ++i) text += "f(_Str_(\"t" + std::to_string(i) + "\"));\n";
  std::string out = Collect(text);
  EXPECT_NE(out.find("f(_S_1001 /*t0*/ );\n"), std::string::npos);
  // Numbers run from 1001 to 9999, which is 8,999 names: t0 to t8998 get one, and t8999 stays a
  // run-time call.
  EXPECT_NE(out.find("f(_S_9999 /*t8998*/ );\nf(_Str_(\"t8999\"));\n"), std::string::npos);
  EXPECT_EQ(StrLitCount, 9999);
  // This search would also find _S_10000, so it rules out a fifth digit as well as a number below
  // the first.
  EXPECT_EQ(out.find("_S_1000"), std::string::npos);
}

TEST_F(CppStrLitsTest, HeaderFollowsTheDefinitionsAndResetsTheState) {
  Collect("_Str_(\"Hi\") _Str_(\"abc*/def\")");
  Emit();
  // A complemented count asks the next emit for the header instead of the definitions; here 1002
  // becomes -1003. The definitions must come first, because that call writes the extern lines the
  // header is made of.
  StrLitCount = ~StrLitCount;
  EXPECT_EQ(Emit(),
            "// String literal headers for App...\n#ifndef _App__S_\n#define _App__S_\n\n"
            "extern int _S_1001[]; // \"Hi\"\nextern int _S_1002[]; // \"abc+/def\"\n"
            "\n#endif // _App__S_\n");
  EXPECT_EQ(StrLitCount, 0);
  EXPECT_EQ(StrLitList, "");
  EXPECT_EQ(Emit(), "") << "nothing collected";
}

TEST_F(CppStrLitsTest, CapsLockTracesEachCollectCall) {
  Collect("_Str_(\"Hi\")");
  EXPECT_EQ(Log().find("% CppStrs "), std::string::npos);
  CapsLockLog = 1;
  Collect("_Str_(\"Hi\") _Str_(\"Ho\")");
  CapsLockLog = 0;
  // Hi keeps the 1001 it got from the first call, so only Ho takes a new number, the 1002 in the
  // trace.
  EXPECT_NE(Log().find("% CppStrs Lits  2 " + T(FormInt(1002)) + " "), std::string::npos) << Log();
}

TEST_F(CppStrLitsTest, WithoutAHeaderNameNothingChanges) {
  CppHdrName.clear();
  EXPECT_EQ(Collect("_Str_(\"Hi\")"), "_Str_(\"Hi\")");
  EXPECT_EQ(Emit(), "");
}

TEST_F(CppStrLitsTest, TheBaseDigitGivesThePrefixAndCompileOptionOne) {
  const struct {
    const char* text;
    const char* prefix;
    int32_t option;
  } cases[] = {{"int x;", "_S_", 0},
               {"#define _BASE_ 0x0\n", "_0_", 1},
               {"#DEFINE _base_ 0X30000\n", "_3_", 1},
               {"#define _BASE_ 0x2", "_2_", 1},
               {"#define _BASE_ 0x70000\n", "_7_", 0},
               {"#define _BASE_ 0xA0000\n", "_A_", 0}};
  for (const auto& c : cases) {
    // Starts from the opposite of the expected result, so option 1 has to be changed in each row.
    // From 0 it must become 1 while option 2 stays 0; from 2 | 4 it must become 0 while option 2
    // stays 1.
    OptionWord = c.option != 0 ? 0 : 2 | 4;
    CppHdrName = "App.h";
    StrLitCount = 1005;
    FixFunEquates(S(c.text));
    EXPECT_EQ(StrLitPrefix, c.prefix) << c.text;
    EXPECT_EQ(CompileOption(1), c.option) << c.text;
    EXPECT_EQ(CompileOption(2), c.option != 0 ? 0 : 1) << "other options stay: " << c.text;
    EXPECT_EQ(StrLitCount, 0);
    EXPECT_TRUE(CppHdrName.empty());
  }
  CppHdrName = "App.h";
  FixFunEquates(S("#define _BASE_ 0x70000\n"));
  // Set a second time because FixFunEquates has just cleared it, and Collect would return its text
  // unchanged.
  CppHdrName = "App.h";
  EXPECT_EQ(Collect("_Str_(\"Hi\")"), "_7_1001 /*Hi*/ ");
}

TEST_F(CppStrLitsTest, FixFunEquatesRemovesTheMarkerComments) {
  // In the first row the "= 0;" in front of the marker goes with it, whereas a=b and the "a = 1;"
  // a hundred blanks away stay. Removing one marker can bring the next into place, as in the last
  // row, where both go.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"int f() = 0; //_{ body", "int f() { body"},
      {"//_{x", "{x"},
      {"ab //_{x", "ab {x"},
      {"a=b//_{x", "a=b{x"},
      {"a = 1;" + std::string(100, ' ') + "//_{x", "a = 1;" + std::string(100, ' ') + "{x"},
      {"int x; //__ y //__ z", "int x;  y  z"},
      {"//_//_{{", "{{"},
  };
  for (const auto& c : cases) EXPECT_EQ(T(FixFunEquates(S(c.in))), c.out) << c.in;
}

}  // namespace
}  // namespace mox::testing
