// The small writers of the debug channel and the trace controls.
#include <string>

#include "grammar_fixture.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/tables/string_text.h"

namespace mox::testing {
namespace {

using TraceControls = GrammarLibTest;

TEST_F(TraceControls, CharacterCodesAreWrittenReadably) {
  // Printable codes 32 to 126 are written as they are and control codes as a dot. Codes from 128
  // to 214 go through a table, so 0x8A gives two characters; 215 and 255 write nothing, while 256
  // and negative values give a dot again.
  struct Case {
    int32_t ch;
    const char* text;
  } cases[] = {
      {0, ""},     {1, "."},    {9, "."},   {10, "."},  {31, "."},  {32, " "},  {65, "A"},
      {126, "~"},  {127, "."},  {0x8A, "a:"}, {152, "o "}, {202, "  "}, {214, "y:"}, {215, ""},
      {255, ""},   {256, "."},  {-1, "."},  {-200, "."},
  };
  for (const Case& c : cases) {
    ClearDebugChannel();
    EXPECT_TRUE(fntrasci(c.ch));
    EXPECT_EQ(Log(), c.text) << c.ch;
  }
}

TEST_F(TraceControls, EightBitCodesFollowTheTransliterationTable) {
  for (int32_t ch = 128; ch <= 214; ++ch) {
    fntrasci(ch);
    // Replacements differ in length, from one character to three, so the bar keeps neighbouring
    // ones apart in the comparison.
    sWriteC('|');
  }
  std::string log = Log();
  std::erase(log, '\n');  // the line breaks after column 112 are the channel's
  EXPECT_EQ(log,
            "A:|A^|C;|E/|N~|O:|U:|a/|a`|a^|a:|a~|a.|c;|e/|e`|e^|e:|i/|i`|i^|i:|n~|o/|o |o^|o:|o~|u/|u`|"
            "u^|u:|t|o|c/|L/|$|..|[P]|ss|(R)|(c)|TM|/|:|/=|AE|/O|{8}|+-|<=|>=|Y=|mu|dl|Sg|Pi|pi|f/|a_|"
            "o_|Om|ae|o/|?_|!_|-/|v/|f|~~|Dl|<<|>>|..|  |A`|A~|O~|OE|oe|--|--|``|''|%:|dm|y:|");
}

TEST_F(TraceControls, ATableOfBytes) {
  // The length is passed explicitly because the text contains a zero byte, at which the
  // constructor for plain C strings would stop.
  const std::string bytes("ab\tc\x01\x1f\x7f\x8a\xa5\xd7\xff\xca!\x00z", 15);
  // The loop variable is unsigned so that 0x8A arrives as 138 and gets its replacement; as a
  // negative number it would be written as a dot. The zero byte breaks the line here, though on an
  // empty channel it wrote nothing.
  for (unsigned char b : bytes) fntrasci(b);
  EXPECT_EQ(Log(), "ab.c...a:..  !\nz");
  EXPECT_EQ(DebugLineCount(), 1);
}

TEST_F(TraceControls, HexDigits) {
  // The second number is the count of digits, taken from the low end: -1 with 3 gives FFF. More
  // than eight digits are filled with zeros on the left, and a count of zero or less writes
  // nothing.
  struct Case {
    int32_t v;
    int32_t k;
    const char* text;
  } cases[] = {
      {0x1F, 4, "001F"},
      {0x2F, 0, ""},
      {0x2F, -3, ""},
      {static_cast<int32_t>(0xABCDEF12), 8, "ABCDEF12"},
      {0x12345678, 10, "0012345678"},
      {-1, 3, "FFF"},
  };
  for (const Case& c : cases) {
    ClearDebugChannel();
    EXPECT_TRUE(fntrhexn(c.v, c.k));
    EXPECT_EQ(Log(), c.text) << c.v << "/" << c.k;
  }
  ClearDebugChannel();
  fntrnmbr(-42);
  EXPECT_EQ(Log(), "-42");
}

TEST_F(TraceControls, LevelsAndTheDefaultLevel) {
  // A negative level asks for the scanner trace as well: -3 sets NoisyScan and gives level 3.
  EXPECT_TRUE(fntraceon(-3));
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_EQ(Debugging, 3);
  EXPECT_TRUE(fntraceon(4));
  // A positive level changes Debugging but doesn't turn the scanner trace off again; fntraceoff
  // clears both.
  EXPECT_EQ(NoisyScan, 1);
  EXPECT_EQ(Debugging, 4);
  __int__ box{kStackRecord};
  EXPECT_TRUE(fngettrace(&box));
  EXPECT_EQ(box.value, 4);
  EXPECT_FALSE(fngettrace(nullptr));
  EXPECT_TRUE(fntraceoff());
  EXPECT_EQ(NoisyScan, 0);
  EXPECT_EQ(Debugging, 0);
  EXPECT_TRUE(fntraceon(INT32_MIN));
  EXPECT_EQ(Debugging, INT32_MIN) << "the most negative level has no positive counterpart";

  Debugging = 0;
  EXPECT_EQ(DefTraceLevel, 2);
  EXPECT_TRUE(fnsetdeftrace(5));
  UseDefaultTrace();
  // Debugging is 0 at this point, so the default of 5 is taken over. The second call finds 5 in
  // place, and the new default of 7 has no effect.
  EXPECT_EQ(Debugging, 5);
  fnsetdeftrace(7);
  UseDefaultTrace();
  EXPECT_EQ(Debugging, 5) << "only a silent level takes the default";
}

TEST_F(TraceControls, SpellingStringIds) {
  ASSERT_TRUE(InitStrings());
  __int__ id{kStackRecord};
  fninitbl();
  for (char c : std::string("a b")) fnaddtbl(c);
  fnstrindex(0, 2, &id);
  EXPECT_TRUE(fntrspel(id.value));
  EXPECT_EQ(Log(), "`a b`");
  // The one text entered has id 30. Its neighbours 29 and 31, zero, the end mark and a number far
  // beyond are not ids of a text, so they write nothing, not even the quotes.
  for (int32_t s : {29, 31, 0, EndStrs, 300}) {
    ClearDebugChannel();
    EXPECT_FALSE(fntrspel(s)) << s;
    EXPECT_EQ(Log(), "") << s;
  }
}

TEST_F(TraceControls, SetsTablesAndTopTrees) {
  int32_t set = myaddset(9, myaddset(2, 0));
  Debugging = 1;
  EXPECT_TRUE(fntsetdmp(set));
  EXPECT_EQ(Log(), " " + std::to_string(set) + "{9 2}");
  EXPECT_EQ(Debugging, 1);

  // At depth 9999 the first child is shown briefly, the others with depth 1001.
  Ref<trees> t = Node(9, Int(5), Node(4, Int(7)));
  // The marks #1 to #4 stand for the nodes in the order of the list: the root, its two children
  // and the child of the second.
  std::string dump = Golden("#1<tr #2<..> \n. #3<tk \n. . #4<7>>>", {t.get(), t->slots[1], t->slots[2], t->slots[2]->slots[1]});
  struct Case {
    int32_t debugging;
    int32_t ch;
    std::string text;
  } cases[] = {
      {1, 'A', "*A \n" + dump},
      {1, ' ', "* \n" + dump},
      {1, 0, dump},
      {0, 'A', "*A "},
  };
  for (const Case& c : cases) {
    Debugging = c.debugging;
    ClearDebugChannel();
    EXPECT_TRUE(fnttoptree(t.Share(), c.ch));
    EXPECT_EQ(Log(), c.text) << c.ch;
    EXPECT_EQ(Debugging, c.debugging);
  }

  Ref<trees> older = nuTable(30, 0, nullptr, nullptr);
  Ref<trees> newer = nuTable(33, 0, older.Share(), nullptr);
  Debugging = 0;
  ClearDebugChannel();
  EXPECT_TRUE(fnttabdmp(newer.Share()));
  // The newest entry comes first, and the dump is written although Debugging is 0.
  EXPECT_EQ(Log(), Golden("#1<#2<..>\n: 33 <>\n#2<<>\n: 30 <>", {newer.get(), older.get()}));
}

TEST_F(TraceControls, StringWriterRules) {
  // A leading plus counts only while Debugging is negative: it writes a row of 32 plus signs and
  // sets the level to 0. A leading closing parenthesis ends the line after the text once the
  // column is high enough, so 76 + 3 breaks while 70 + 3 doesn't; an opening one never does here.
  struct Case {
    int32_t debugging;
    int32_t column;  // characters written before
    std::string text;
    std::string log;
    int32_t debugging_after;
  } cases[] = {
      {-1, 0, "+x", std::string(32, '+') + "\n+x", 0},
      {-1, 0, "x+", "x+", -1},
      {0, 0, "+x", "+x", 0},
      {0, 70, ")ab", std::string(70, '-') + ")ab", 0},
      {0, 76, ")ab", std::string(76, '-') + ")ab\n", 0},
      {0, 76, "(ab", std::string(76, '-') + "(ab", 0},
  };
  for (const Case& c : cases) {
    ClearDebugChannel();
    Debugging = c.debugging;
    // Moves the channel to the wanted column first, because the line break rule depends on how
    // full the line is.
    sWriteText(std::string(static_cast<size_t>(c.column), '-'));
    sWriteS(MakeStr(c.text.c_str(), 0, 0));
    EXPECT_EQ(Log(), c.log) << c.text;
    EXPECT_EQ(Debugging, c.debugging_after) << c.text;
  }
  ClearDebugChannel();
  sWriteS(nullptr);
  sWriteB(true);
  sWriteB(false);
  ShoBool(true);
  ShoInt(-3);
  // The null string adds nothing. sWriteB writes the bare word, while ShoBool and ShoInt put a
  // space in front.
  EXPECT_EQ(Log(), "truefalse true -3");
}

}  // namespace
}  // namespace mox::testing
