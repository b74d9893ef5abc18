#include "runtime/format/dump_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/text/ref_odds.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Text;

TEST(DumpWords, ShortDumpsFoldWithoutLabels) {
  std::vector<int32_t> words(15, 1000);  // each " 03E8": 5 columns
  std::string dump = Text(DumpWords(words.data(), 15, 0, 0));
  EXPECT_EQ(dump.substr(0, 10), " 03E8 03E8");
  // 16 words fit in 80 columns; 15 fit on the first line.
  EXPECT_EQ(dump.find('\n'), std::string::npos);
  dump = Text(DumpWords(words.data(), 15, 70, 0));
  EXPECT_EQ(dump, " 03E8 03E8\n    03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8 03E8");
  EXPECT_EQ(Text(DumpWords(nullptr, 5, 0, 0)), "[]");
  EXPECT_EQ(Text(DumpWords(words.data(), -2, 0, 0)), " 03E8 03E8");  // the sign of n is ignored
}

TEST(DumpWords, LabelWidthsFollowTheCount) {
  struct Case {
    int32_t n, base;
    const char* first_label;
  } cases[] = {{20, 0, "\n  +10"}, {300, 0, "\n  +010"}, {5000, 0, "\n  +0010"}, {3, -3, nullptr}, {40, -3, "\n  +0D"}};
  for (const auto& c : cases) {
    std::vector<int32_t> words(static_cast<size_t>(c.n), 1000);
    std::string dump = Text(DumpWords(words.data(), c.n, 0, c.base));
    if (c.first_label == nullptr) {
      EXPECT_EQ(dump.find('\n'), std::string::npos);
    } else {
      EXPECT_EQ(dump.substr(dump.find('\n'), std::string(c.first_label).size()), c.first_label) << c.n;
    }
  }
  std::vector<int32_t> twenty(20, 1000);
  std::string dump = Text(DumpWords(twenty.data(), 20, 0, 0));
  // The first line holds 16 words (80 columns), the next starts at column 5.
  EXPECT_EQ(dump.substr(80), "\n  +10 03E8 03E8 03E8 03E8");
}

TEST(DumpWords, ANegativeStartEndsAtTwoZeros) {
  std::vector<int32_t> words = {5, 0, 7, 0, 0, 9};
  EXPECT_EQ(Text(DumpWords(words.data(), 6, -1, 0)), " 5 0 7 0 0");
  EXPECT_EQ(Text(DumpWords(words.data(), 6, 1, 0)), " 5 0 7 0 0 9");
}

TEST(DumpWords, DumpAryTextStartsAtTheHeader) {
  Ref<IntArray> a = NewIntAry(0, 4);
  a->Data()[0] = 7;
  Ref<IntArray> keep = a.Share();
  std::string dump = Text(DumpAryText(std::move(a), 2, 0));
  EXPECT_EQ(dump, " FEEDC0DE 1,2");  // origin, then kind 1 with count 2
  EXPECT_EQ(RefCount(keep.get()), 1);
  // The data-word count of words: the header and the first data word.
  EXPECT_EQ(Text(DumpAryText(keep.Share(), 0, 0)), " FEEDC0DE 1,2 4 7");
  EXPECT_EQ(Text(DumpAryText(keep.Share(), 9, 0)), " FEEDC0DE 1,2 4 7");
  EXPECT_EQ(Text(DumpAryText(nullptr, 3, 0)), "[]");
}

}  // namespace
}  // namespace mox
