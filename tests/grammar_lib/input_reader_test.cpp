// The grammar reader: the character tables, the end of the input, numbers,
// the source position and the token text.
#include <string>
#include <vector>

#include "grammar_fixture.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/channels/scanner_reader.h"

namespace mox::testing {

class InputReader : public GrammarLibTest {
 protected:
  // The text becomes the input of channel 1 (the channels started).
  static void Input(const std::string& text) {
    IO_Startup();
    InputChannel = kInputChannel;
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on without its input.
    ASSERT_EQ(InitInputText(MakeStr(text.data(), static_cast<int32_t>(text.size()), 0)), 0);
  }

  // Every character ReadInChar gives up to the end, as text.
  static std::string ReadAll() {
    std::string read;
    // The bound makes a reader that never reaches the end fail on its text instead of hanging the
    // test.
    for (int32_t guard = 0; guard < 10000; ++guard) {
      int32_t c = ReadInChar(kInputChannel);
      if (c == kEndChar) break;
      read.push_back(static_cast<char>(c));
    }
    return read;
  }
};

namespace {

TEST_F(InputReader, CharacterTables) {
  // Some literals are split because a hex escape takes every hex digit after it: "\x04b" would be
  // one character. The text with a byte 0 needs its length given, since it would otherwise stop at
  // that byte.
  struct Case {
    std::string text;
    std::string read;
    int32_t debugging_after;
  } cases[] = {
      {"a\tb", "a b", 0},                                  // a tab reads as a blank
      {"a\rb\fc\nd\x01" "e\x1f" "f", "a\nb\nc\nd\ne\nf", 0},  // CR, FF and other controls as line ends
      {"a\x04" "b", "ab", 2},                              // ^D is taken unseen and turns tracing on
      {"a\x04" "b\x04" "c", "abc", 0},                     // and off again
      {std::string("ab\0cd", 5), "ab", 0},                 // byte 0 ends the text
      {"ab\xff" "cd", "ab", 0},                            // so does byte 255
      {"\xe9t\xe9", "\xe9t\xe9", 0},                       // other bytes above 127 stay
      {"", "", 0},
  };
  for (const Case& c : cases) {
    // Set anew for each case, because a single ^D leaves the level at 2 for the next one.
    Debugging = 0;
    Input(c.text);
    EXPECT_EQ(ReadAll(), c.read) << c.text;
    EXPECT_EQ(Debugging, c.debugging_after) << c.text;
    EXPECT_EQ(PeekInChar(kInputChannel), kEndChar) << "the end is never taken";
    EXPECT_EQ(ReadInChar(kInputChannel), kEndChar);
  }
  // The position counts from 0: in "ab\xffcd" the byte 255 is at 2.
  EXPECT_NE(Log().find("ReadIn: byte 255 ends the input at 2"), std::string::npos) << Log();
}

TEST_F(InputReader, OnlyChannelsOneAndFourRead) {
  Input("x");
  for (int32_t channel : {0, 2, 3, 5}) EXPECT_EQ(PeekInChar(channel), kEndChar) << channel;
  EXPECT_EQ(PeekInChar(kLibraryChannel), kEndChar) << "no library file";
  EXPECT_EQ(ReadInChar(kInputChannel), 'x');
  DropInputText();
  // Clears the waiting character, so that the peek has to go to the text that was dropped.
  Channel(kInputChannel).lookahead = 0;
  EXPECT_EQ(PeekInChar(kInputChannel), 0) << "no input text";
}

TEST_F(InputReader, TheLookaheadIsPeekedOnce) {
  Input("ab");
  EXPECT_EQ(PeekInChar(kInputChannel), 'a');
  EXPECT_EQ(PeekInChar(kInputChannel), 'a');
  EXPECT_EQ(Channel(kInputChannel).count, 4 + 1) << "bit 24 cleared by the first read";
  EXPECT_EQ(ReadInChar(kInputChannel), 'a');
  // At 0 while 'b' still waits, then 1 once the input is used up, although no line end was read.
  EXPECT_EQ(EndLn(kInputChannel), 0);
  EXPECT_EQ(ReadInChar(kInputChannel), 'b');
  EXPECT_EQ(EndLn(kInputChannel), 1);
  // Peeking twice at 'a' must not enter it twice: the ring gets a character when it is taken.
  EXPECT_EQ(IoRingText(), "ab") << "characters read go into the ring";
}

TEST_F(InputReader, NumbersStopAtTheEndOfTheInput) {
  // Blanks, tabs and line ends before a number are skipped, and the character that stops it stays
  // unread. A lone '-' is taken and gives 0, while the 'x' of "x1" is left. 4294967297 is 2^32 + 1
  // and wraps to 1.
  struct Case {
    std::string text;
    int32_t value;
    int32_t next;
  } cases[] = {
      {"  42 x", 42, ' '},   {"\n\t-17;", -17, ';'}, {"007", 7, kEndChar}, {"x1", 0, 'x'},
      {"   ", 0, kEndChar},  {"", 0, kEndChar},      {"-", 0, kEndChar},   {"4294967297", 1, kEndChar},
  };
  for (const Case& c : cases) {
    Input(c.text);
    EXPECT_EQ(ReadInt(kInputChannel), c.value) << c.text;
    EXPECT_EQ(PeekInChar(kInputChannel), c.next) << c.text;
  }
}

TEST_F(InputReader, TheSourcePosition) {
  Input("ab\ncd\n\nlast");
  EXPECT_EQ(ReadCh(), 'a');
  EXPECT_EQ(SrcPos, 1);
  EXPECT_EQ(ReadCh(), 'b');
  EXPECT_EQ(SrcPos, 2);
  ReadLin();
  EXPECT_EQ(SrcPos, 0xFFF) << "the carry waits for the next character";
  EXPECT_EQ(ReadCh(), 'c');
  EXPECT_EQ(SrcPos, 1 << 12) << "line 1, column 0";
  ReadLin();
  ReadLin();
  EXPECT_EQ(ReadCh(), 'l');
  EXPECT_EQ(SrcPos, 3 << 12) << "two line skips advance two lines";
  ReadLin();
  EXPECT_EQ(EndFi(), 1) << "the last line without a line end leaves the input at its end";
  EXPECT_EQ(EndLine(), 1);
}

TEST_F(InputReader, TheColumnSaturatesWithinALongLine) {
  Input(std::string(5000, 'x') + "\ny");
  for (int32_t i = 0; i < 5000; ++i) ReadCh();
  EXPECT_EQ(SrcPos, 0xFFF) << "line 0, column 4095: no carry into the line";
  ReadLin();
  // The same value now means that a carry is waiting, so SrcPos alone cannot tell a full column
  // from a skipped line.
  EXPECT_EQ(SrcPos, 0xFFF);
  EXPECT_EQ(ReadCh(), 'y');
  EXPECT_EQ(SrcPos, 1 << 12) << "the line skip still moves to line 1";
}

TEST_F(InputReader, TheTokenText) {
  Input("ab");
  SrcPos = 0x3005;
  EchoCh(ReadCh());
  EchoCh(ReadCh());
  EXPECT_EQ(TokenText(), "ab");
  EXPECT_EQ(TokenStart, 0x3007);
  ClearDebugChannel();
  Debugging = 1;
  ShoTokSwap();
  EXPECT_EQ(Log(), "\"ab\"");
  EXPECT_EQ(TokenText(), "");
  Debugging = 0;
  EchoCh('c');
  // The log was not cleared, so it must still hold just the earlier token.
  ShoTokSwap();
  EXPECT_EQ(Log(), "\"ab\"") << "silent without tracing";
}

TEST_F(InputReader, TheScannerRestartRewindsTheInput) {
  Input("abc");
  const InputRewind* rewind = CurrentInputRewind();
  ASSERT_NE(rewind, nullptr);
  EXPECT_TRUE(rewind->held_in_memory());
  ReadInChar(kInputChannel);
  int32_t at = rewind->position();
  EXPECT_EQ(ReadInChar(kInputChannel), 'b');
  // The peek leaves 'c' waiting. The restore must drop it too, or the next read would give 'c'
  // instead of 'b'.
  EXPECT_EQ(PeekInChar(kInputChannel), 'c');
  rewind->restore(at);
  EXPECT_EQ(ReadInChar(kInputChannel), 'b');
}

TEST_F(InputReader, TheInputLogLine) {
  Input(std::string(70, 'g') + "\n");
  // The length counts all 71 characters, the line end included, but only the first 64 are shown,
  // followed by two dots.
  EXPECT_NE(Log().find("InitInput: 71 '" + std::string(64, 'g') + "..'"), std::string::npos) << Log();
  ClearDebugChannel();
  Input("a\nb");
  // The line end is shown as a single backslash, so the b after it is the text's own letter.
  EXPECT_NE(Log().find("InitInput: 3 'a\\b'"), std::string::npos) << Log();
}

}  // namespace
}  // namespace mox::testing
