// The writers of the output and debug channels: the debug line's breaks and
// limits, the echo of the output while tracing, numbers, hex digits and
// spelled string ids.
#include <string>

#include "grammar_fixture.h"
#include "grammar_lib/channels/output_writers.h"

namespace mox::testing {
namespace {

class ChannelWriters : public GrammarLibTest {
 protected:
  // With the file open, output and debug log are separate channels and can be checked apart.
  void SetUp() override {
    GrammarLibTest::SetUp();
    OpenOutputFile();
  }
};

TEST_F(ChannelWriters, TheDebugLineBreaksByItself) {
  // The blank that causes the break is itself written, at the start of the new line. With 64
  // characters before it there is no break.
  sWriteText(std::string(65, 'a'));
  sWriteC(' ');
  EXPECT_EQ(Log(), std::string(65, 'a') + "\n ") << "a blank after column 64 breaks the line";
  ClearDebugChannel();
  sWriteText(std::string(64, 'a'));
  sWriteC(' ');
  EXPECT_EQ(Log(), std::string(64, 'a') + " ");
  ClearDebugChannel();
  sWriteText(std::string(112, 'b'));
  sWriteC('c');
  EXPECT_EQ(Log(), std::string(112, 'b') + "\nc") << "any character after column 112";
  ClearDebugChannel();
  sWriteText(std::string(112, 'b'));
  sWriteText("de");
  EXPECT_EQ(Log(), std::string(112, 'b') + "\nde") << "a string too";
}

TEST_F(ChannelWriters, AStringThatWouldPassTheLineLimitIsDroppedWhole) {
  sWriteText(std::string(100, 'a'));
  sWriteS(MakeStr(std::string(156, 'b').c_str(), 0, 0));
  EXPECT_EQ(Log(), std::string(100, 'a')) << "101 + 156 > 255";
  // The dropped string brought the column to 100 + 156 = 256, past 112. The line therefore breaks
  // first, and 155 characters fit on the new one.
  sWriteS(MakeStr(std::string(155, 'b').c_str(), 0, 0));
  EXPECT_EQ(Log(), std::string(100, 'a') + "\n" + std::string(155, 'b'))
      << "the dropped string's columns still count: the next one starts a new line";
  sWriteLn();
  sWriteI(-12345);
  EXPECT_EQ(DebugColumn(), 6) << "the column follows the number";
}

TEST_F(ChannelWriters, RunawayTraceLeavesTheAbortPending) {
  // Ten characters short of the limit: the first five pass, the next five reach 2000000. The abort
  // is only left pending, so sWriteText still returns.
  TraceVolume = 2000000 - 10;
  sWriteText("12345");
  EXPECT_EQ(DeferAbort, 0);
  sWriteText("67890");
  EXPECT_EQ(DeferAbort, 1);
  EXPECT_STREQ(PendingAbortMessage()->Chars(), "RunawayTrace");
  EXPECT_EQ(TraceVolume, 1) << "counted again from 0: the line end after it";
}

TEST_F(ChannelWriters, WhileTracingTheOutputIsEchoedBetweenBackquotes) {
  Debugging = 1;
  WriteS(MakeStr("int x;", 0, 0));
  WriteC('y');
  WriteB(1);
  EXPECT_EQ(Log(), "`int x;`y`true`");
  EXPECT_EQ(OutputText(), "int x;ytrue");
  // With tracing off the same writers must leave the debug log empty.
  Debugging = 0;
  ClearDebugChannel();
  ClearOutput();
  WriteS(MakeStr("a\nb", 0, 0));
  // WriteIs puts a blank after the number, WriteI does not.
  WriteIs(-7);
  WriteB(0);
  WriteI(12);
  WriteLx();
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(OutputText(), "a\nb-7 false12\n");
}

TEST_F(ChannelWriters, CharactersNumbersAndHexDigits) {
  struct Case {
    // Captureless lambdas become plain function pointers, so each case can carry its own call.
    // Only the low bits count: 0x141 is written as 0x41, "A", and 0xAB as the digit B. fnhexnum
    // takes the number of digits, so -1 with 3 gives FFF and a count of 0 writes nothing.
    void (*write)();
    const char* output;
  } cases[] = {
      {+[] { fnascii(7); }, ""},
      {+[] { fnascii(0); }, "\n"},
      {+[] { fnascii(0x141); }, "A"},
      {+[] { fnnumber(-30); }, "-30"},
      {+[] { fnhexnum(0x2F, 4); }, "002F"},
      {+[] { fnhexnum(0x2F, 0); }, ""},
      {+[] { fnhexnum(-1, 3); }, "FFF"},
      {+[] { WriteHexDigit(0, 0xAB); }, "B"},
  };
  for (const Case& c : cases) {
    ClearOutput();
    c.write();
    EXPECT_EQ(OutputText(), c.output);
  }
  // The first argument picks the channel: 0 is the output, 1 the debug log.
  WriteHexDigit(1, 10);
  EXPECT_EQ(Log(), "A") << "the debug channel's hex digit";
}

TEST_F(ChannelWriters, SpelledStringIds) {
  ASSERT_TRUE(InitStrings());
  __int__ id{kStackRecord};
  // The name is collected character by character and then entered, which puts its id in the box.
  fninitbl();
  for (char c : std::string("name")) fnaddtbl(c);
  fnstrindex(0, 2, &id);
  EXPECT_TRUE(fnspell(id.value));
  EXPECT_TRUE(fnspelltree(fnmakestrtree(id.value)));
  EXPECT_EQ(OutputText(), "namename");
  // Ids start at 30 and go up in steps of 3, so 29 and 31 can never be one, and the third is
  // beyond those in use. A refused id writes nothing.
  for (int32_t bad : {29, 31, 30 + 3 * 100000, -3}) EXPECT_FALSE(fnspell(bad)) << bad;
  EXPECT_FALSE(fnspelltree(nullptr));
  EXPECT_EQ(OutputText(), "namename");
  EXPECT_FALSE(fnbincode(1, 2, 3));
  EXPECT_NE(Log().find("*bincode failed: 1 #2 +1 3 ''"), std::string::npos) << Log();
}

TEST_F(ChannelWriters, BeforeTheChannelsOpenOutputReachesTheDebugLog) {
  CloseOutputFile();
  ClearDebugChannel();
  WriteS(MakeStr("both ", 0, 0));
  WriteC('w');
  // Each text appears once, although both channels are now the same.
  EXPECT_EQ(Log(), "both w") << "output and debug channel are both 0";
}

}  // namespace
}  // namespace mox::testing
