// The compiler's own scanner on input texts: the tokens and values they
// give, the end of scanning, and the scanner trace.
#include <string>

#include "scanner_fixture.h"
#include "tests/kit/golden_text.h"

namespace mox::testing {
namespace {

using Scanner = ScannerTest;

TEST_F(Scanner, TokensOfTexts) {
  struct Case {
    std::string text;
    std::string tokens;
  } cases[] = {
      {"a1b2;", "IDENT a1b2 | 1116 | -1"},
      {"x_y", "IDENT y | -1"},  // the x in progress vanishes at the underscore
      {"ab}cd", "IDENT cd | -1"},
      {"a } b _ c", "IDENT a | IDENT b | IDENT c | -1"},  // skipped between tokens
      {"12ab", "NUMBER 12 | IDENT ab | -1"},
      {"-5", "2430 | NUMBER 5 | -1"},
      {"7(5", "NUMBER 7 | 945 | NUMBER 5 | -1"},  // the digit variant clears the accumulator
      {"x 34", "IDENT x | NUMBER 34 | -1"},
      {"->", "1131 | -1"},
      {"- >", "2430 | 2361 | -1"},
      {"<>", "1356 | -1"},
      {"<=", "2340 | 1350 | -1"},
      {"a..b", "IDENT a | 1710 | IDENT b | -1"},
      {"{ a { b } d", "IDENT b | IDENT d | -1"},
      {"{ a\n b\x7f }x", "IDENT x | -1"},  // comments cross lines and keep class 0
      {"'it''s'", "STRING it 0 | STRING s 0 | -1"},
      {"\"it's\"\"x\"", "STRING it's 1 | STRING x 1 | -1"},
      {"''", "STRING  0 | -1"},
      {"\"ab\ncd", "IDENT cd | -1"},  // a string open at the line end vanishes
      {"r -> \"a\" | \"b\n| \"c\" ;", "IDENT r | 1131 | STRING a 1 | 921 | 921 | STRING c 1 | 1116 | -1"},
      {";\x7f" "x", "1116 | -1"},
      {";\xc8" "x", "1116 | -1"},
      {";\xfe" "x", "1116 | -1"},
      {";\x01" "x", "1116 | IDENT x | -1"},  // byte 1 is a line end
      {" \x80 x", "-1"},
      {"12\x7f", "NUMBER 12 | -1"},
      {"ab\x80", "IDENT ab | -1"},
      {"a\x80", "IDENT a | -1"},
      {"'a\x7f" "b'", "STRING a\x7f" "b 0 | -1"},  // a string keeps class 0
      {"'a'\x80", "STRING a 0 | -1"},
      {"\"a\"\x80", "STRING a 1 | -1"},
      {"'a'5 \"b\"6", "STRING a 0 | NUMBER 5 | STRING b 1 | NUMBER 6 | -1"},
      {"a", "IDENT a | -1"},
      {"", "-1"},
      {"'a\tb'", "STRING a b 0 | -1"},
      {"4294967298", "NUMBER 2 | -1"},
      {"2147483648", "NUMBER -2147483648 | -1"},
      {"End end", "IDENT End | IDENT end | -1"},  // reserved words are identifiers
  };
  for (const Case& c : cases) {
    Start(c.text);
    EXPECT_EQ(TokensToEnd(), c.tokens) << c.text;
    Getoken();
    EXPECT_EQ(NexToken, -1) << "still the end: " << c.text;
  }
}

TEST_F(Scanner, EveryPunctuationToken) {
  struct Case {
    std::string text;
    int32_t code;
  } cases[] = {
      {"-", 2430}, {".", 1251}, {"/", 2436}, {"<", 2340}, {"=", 1350}, {"\\", 2439}, {"#", 957},
      {"~", 924},  {"&", 942},  {"`", 2394}, {"%", 2364}, {">", 2361}, {"//", 2283}, {"=>", 2007},
      {"$", 1953}, {"@", 1776}, {"]", 1752}, {"[", 1725}, {"..", 1710}, {"?", 1677}, {"+", 1674},
      {"*", 1668}, {"|", 921},  {"^", 1401}, {"!", 954},  {"<>", 1356}, {")", 1317}, {",", 1311},
      {"(", 945},  {"->", 1131}, {";", 1116}, {":", 1005},
  };
  for (const Case& c : cases) {
    std::string code = std::to_string(c.code);
    Start(c.text + " ");
    EXPECT_EQ(TokensToEnd(), code + " | -1") << c.text;
    Start(c.text + "\x7f" "x");
    EXPECT_EQ(TokensToEnd(), code + " | -1") << c.text << " before class 0";
    Start("9" + c.text + "78");
    EXPECT_EQ(TokensToEnd(), "NUMBER 9 | " + code + " | NUMBER 78 | -1") << c.text << " before a digit";
    Start(c.text + "q");
    EXPECT_EQ(TokensToEnd(), code + " | IDENT q | -1") << c.text << " before a letter";
  }
}

TEST_F(Scanner, EqualTextsShareAnIdAndStringsAreApartFromIdentifiers) {
  Start("abc 'abc' abc");
  int32_t ident = IdentValue;
  Getoken();
  int32_t string = StringValue;
  Getoken();
  EXPECT_EQ(IdentValue, ident);
  EXPECT_NE(string, ident);
  EXPECT_EQ(StringCategory(string), 1);
  EXPECT_EQ(StringCategory(ident), 2);
}

TEST_F(Scanner, ActionSetsRunOnlyTheirOwnSixteen) {
  Start("");
  NexToken = 0;
  ActSet6(110);  // the ";" accept belongs to ActSet6
  EXPECT_EQ(NexToken, 1116);
  NexToken = 0;
  for (auto* set : {&ActSet0, &ActSet1, &ActSet2, &ActSet3, &ActSet4, &ActSet5, &ActSet7}) set(110);
  EXPECT_EQ(NexToken, 0);
  badChar = false;
  ActSet4(72);
  EXPECT_TRUE(badChar);
  errnx = 5;
  ActSet7(0);
  EXPECT_EQ(errnx, 0) << "every action procedure clears the error number";
}

// Each Getoken first writes, at Debugging 1, the characters the previous
// call consumed: from the lookahead it started with to the character before
// the one that ended its token. Control characters and bytes above 127 echo
// as blanks.
TEST_F(Scanner, TheTokenTextIsEchoedOneCharacterBehind) {
  struct Case {
    std::string text;
    std::string echo;
  } cases[] = {
      {"ab\t;", "\" ab\"\" ;\""},
      {"'a\xc8" "b\x7f' x", "\" 'a b\x7f'\"102\" x\""},  // 102: the id of x, traced by its lookup
  };
  for (const Case& c : cases) {
    Start(c.text);
    Debugging = 1;
    ClearDebugChannel();
    Getoken();
    Getoken();
    Debugging = 0;
    EXPECT_EQ(Log(), c.echo) << c.text;
  }
}

TEST_F(Scanner, NoisyTraceOfASemicolonAfterALetter) {
  Grammar("a;");
  ASSERT_EQ(MoxBegin(), 1);
  ClearDebugChannel();
  NoisyScan = 1;
  ASSERT_TRUE(InitzScanner());
  std::string tokens = TokensToEnd();
  NoisyScan = 0;
  EXPECT_EQ(tokens, "IDENT a | 1116 | -1");
  EXPECT_TRUE(MatchesGoldenText(Log(), "noisy_scan_a.txt"));
}

}  // namespace
}  // namespace mox::testing
