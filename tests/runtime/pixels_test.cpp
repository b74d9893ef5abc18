/*
 * Builds small pixel buffers and checks two things done with them: the text dump, read back from
 * recorded log lines, and the flip of rows in place. Both take the pixels as one byte each,
 * starting 24 bytes into a word array. The flip gets its buffer and the modifier keys through
 * installed hooks, so a fixture puts fakes behind them and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "log_recorder.h"
#include "runtime/format/format_hooks.h"
#include "runtime/format/pix_dump.h"
#include "runtime/format/pixel_flip.h"
#include "runtime/text/ref_odds.h"

namespace mox {
namespace {

constexpr int32_t kPixelsAt = 24;

// A pixel buffer of the given rows (each a text whose bytes are pixels).
Ref<IntArray> Buffer(const std::vector<std::vector<uint8_t>>& rows, int32_t row_bytes) {
  // Leaves 8 spare bytes after the rows, and the 3 rounds up to whole words. One row of 2 bytes
  // gives 37 / 4 = 9 words, or 36 bytes.
  auto words = static_cast<int32_t>((kPixelsAt + rows.size() * row_bytes + 8 + 3) / 4);
  Ref<IntArray> a = NewIntAry(0, words);
  for (size_t r = 0; r < rows.size(); ++r) std::memcpy(a->Bytes() + kPixelsAt + r * row_bytes, rows[r].data(), row_bytes);
  return a;
}

std::vector<std::string> DumpRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const auto& l : lines) {
    // Row lines have three digits and then a colon. The buffer offset line "  +0: " has its colon
    // one place later and is left out.
    if (l.size() > 5 && l[3] == ':') rows.push_back(l);
  }
  return rows;
}

TEST(PixDump, RowsAsLetters) {
  testing::LogRecorder log;
  // 0, 215 and 65 have fixed signs, while 7 and 9 get the letters A and B as they first appear.
  // The closing ".." stands for the last pixel repeated to the end of the row.
  std::vector<uint8_t> mixed = {0, 215, 65, 7, 7, 9, 9, 9};
  std::vector<uint8_t> white(8, 215);
  Ref<IntArray> a = Buffer({mixed, white, white, white, white, mixed}, 8);
  PixDump(a.get(), 6, 8, 1);
  ASSERT_GE(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].rfind("  [==] ", 0), 0u);
  EXPECT_EQ(log.lines()[1].rfind("  +0: ", 0), 0u);
  // Rows 3 and 4 are white after white and left out; row 5 reuses the legend.
  EXPECT_EQ(DumpRows(log.lines()), (std::vector<std::string>{"000: #`-AAB..", "001: `..", "002: `..", "005: #`-AAB.."}));
  EXPECT_EQ(log.lines().back(), ">>>  -541 A110 B310");  // 7 = red 1 green 1, 9 = red 3 green 1
}

TEST(PixDump, EvenFlagsStopAtTheFirstMixedRow) {
  testing::LogRecorder log;
  std::vector<uint8_t> plain(4, 3);
  std::vector<uint8_t> mixed = {3, 4, 3, 4};
  Ref<IntArray> a = Buffer({plain, mixed, plain}, 4);
  // The plain first row is printed, the mixed second one ends the dump, and the third is never
  // reached.
  PixDump(a.get(), 3, 4, 0);
  EXPECT_EQ(DumpRows(log.lines()), (std::vector<std::string>{"000: A..", "001: ABAB"}));
  EXPECT_EQ(log.lines()[0].rfind("  +0: ", 0), 0u);  // flags & 7 = 0: no buffer line
}

TEST(PixDump, StopsWhereTheArrayEnds) {
  testing::LogRecorder log;
  Ref<IntArray> a = Buffer({{1, 2}}, 2);  // 36 bytes: room for 6 rows of 2 pixels
  // 100 rows are asked for, but only 12 bytes follow the 24 in front.
  PixDump(a.get(), 100, 2, 1);
  EXPECT_EQ(DumpRows(log.lines()).size(), 6u);
  size_t before = log.lines().size();
  PixDump(nullptr, 4, 4, 1);
  PixDump(a.get(), 0, 4, 0);
  EXPECT_EQ(log.lines().size(), before);
}

TEST(PixDump, ABlankEverySixteenPixelsAndAFullLegend) {
  testing::LogRecorder log;
  std::vector<uint8_t> row(70);
  // 35 different values, more than the 26 letters, running twice over 70 pixels.
  for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(1 + i % 35);
  Ref<IntArray> a = Buffer({row}, 70);
  PixDump(a.get(), 1, 70, 1);
  std::string line = DumpRows(log.lines()).at(0);
  EXPECT_EQ(line.substr(0, 23), "000: ABCDEFGHIJKLMNOP Q");
  EXPECT_NE(line.find("Z%"), std::string::npos);  // the 27th colour has no letter
  EXPECT_NE(line.find("  "), std::string::npos);  // two blanks before pixel 64
}

// The current pixel buffer of the fake renderer.
IntArray* current = nullptr;
// The hooks are plain functions without arguments, so the tests set what they return through these
// globals.
int32_t current_rows = 0;
int32_t current_row_bytes = 0;
int32_t modifiers = 0;
CurrentPixels Current() { return {current, current_row_bytes, current_rows}; }
int32_t Modifiers() { return modifiers; }

class FlipTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormatHooks({.modifier_word = &Modifiers, .current_pixels = &Current}); }
  void TearDown() override {
    InstallFormatHooks({});
    // The buffer belongs to a Ref inside the test and is gone by now, so the pointer must not
    // remain.
    current = nullptr;
    modifiers = 0;
  }
};

TEST_F(FlipTest, RowsChangePlaces) {
  testing::LogRecorder log;
  Ref<IntArray> a = Buffer({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}, 4);
  current = a.get();
  current_rows = 3;
  current_row_bytes = 4;
  FlipFlopPixels();
  const uint8_t* p = a->Bytes() + kPixelsAt;
  // The outer rows swap and the middle one of the three stays, so a second flip restores the first
  // order.
  EXPECT_EQ(std::vector<uint8_t>(p, p + 12), (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
  EXPECT_TRUE(log.lines().empty());
  modifiers = 0x10000;  // Caps Lock
  FlipFlopPixels();
  EXPECT_EQ(p[0], 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "** FFpix ** 3/4 6/8/14");
}

TEST_F(FlipTest, ABufferTooSmallIsLeftAlone) {
  Ref<IntArray> a = Buffer({{1, 1, 1, 1}, {2, 2, 2, 2}}, 4);
  current = a.get();
  // 50 rows of 4 bytes need 200 bytes, but the array has only 16 after the pixel start, so no row
  // may move.
  current_rows = 50;
  current_row_bytes = 4;
  FlipFlopPixels();
  EXPECT_EQ(a->Bytes()[kPixelsAt], 1);
  current = nullptr;
  FlipFlopPixels();  // no buffer: nothing
}

}  // namespace
}  // namespace mox
