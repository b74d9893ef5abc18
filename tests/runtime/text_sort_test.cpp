/*
 * Checks the text sort against a table of separators and flags, then its shorter entry points, and
 * then the order of ties in a large input compared with std::stable_sort. Further tests make sure
 * that the caller's text survives, that the log line can be silenced, and that the underlying byte
 * comparison ignores case and respects the array's end.
 */
#include "runtime/text/text_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/text/compare_bytes.h"
#include "runtime/objects/static_data.h"
#include "runtime/hooks/window_hooks.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::S;
using testing::Text;

// As the table shows, flag 1 sorts downwards, flag 2 reverses the order of items equal but for
// case, and flag 4 drops empty items along with the final separator. Flag 1 reverses ties too, so
// flags 1 and 2 together bring them back to input order: "B" before "b".
struct SortCase {
  std::string text;
  char sep;
  int32_t flags;
  std::string sorted;  // "<null>" for a null result
};

std::string Shown(const Ref<Str>& s) { return s ? Text(s) : "<null>"; }

TEST(TextSort, Table) {
  // A separator at the end closes the last item and opens no new one. Thus ",,x," holds two empty
  // items and x; sorted downwards they are x and two empties, and with the closing comma that
  // gives "x,,,". With flag 4 a text of nothing but separators gives null.
  const SortCase cases[] = {
      // lines
      {"b\na\nz", '\n', 0, "a\nb\nz"},
      {"b\na\nz\n", '\n', 0, "a\nb\nz\n"},
      {"b\n\na", '\n', 0, "\na\nb"},
      {"b\na\nz", '\n', 1, "z\nb\na"},
      {"b\n\na\n", '\n', 1, "b\na\n\n"},
      {"abc\nab\nABD\nabd", '\n', 0, "ab\nabc\nABD\nabd"},
      {"z\ny\nx\nw\nv\nu\nt", '\n', 0, "t\nu\nv\nw\nx\ny\nz"},
      {"c\nd\na\nb\ne", '\n', 0, "a\nb\nc\nd\ne"},
      // equal but for case: input order, reverse order with flag 2 or flag 1 alone
      {"B\nb\na", '\n', 0, "a\nB\nb"},
      {"B\nb\na", '\n', 2, "a\nb\nB"},
      {"B\nb\na", '\n', 1, "b\nB\na"},
      {"B\nb\na", '\n', 3, "B\nb\na"},
      // words: empty words dropped, no blank trails
      {"  z a ", ' ', 4, "a z"},
      {"b a", ' ', 4, "a b"},
      // items
      {"pear,apple,fig", ',', 0, "apple,fig,pear"},
      {"pear,,apple,", ',', 0, ",apple,pear,"},
      {"pear,,apple,", ',', 4, "apple,pear"},
      {"pear,,apple,", ',', 5, "pear,apple"},
      {",,x,", ',', 1, "x,,,"},
      // nothing to sort
      {"", '\n', 0, ""},
      {"a", '\n', 0, "a"},
      {"\n", '\n', 0, "\n"},
      {"\n", '\n', 4, "<null>"},
      {",,", ',', 4, "<null>"},
      {",,", ',', 0, ",,"},
      {"single", '\n', 0, "single"},
      {"single\n", '\n', 4, "single"},
  };
  for (const SortCase& c : cases) {
    Ref<Str> out = SortText(S(c.text), c.sep, c.flags);
    EXPECT_EQ(c.text.empty() ? "" : Shown(out), c.sorted) << "'" << c.text << "' flags " << c.flags;
  }
}

TEST(TextSort, EntryPoints) {
  // Lines compare as bytes, not as numbers, so "10" comes before "2".
  EXPECT_EQ(Text(SortLines(S("2\n10\n1\n"))), "1\n10\n2\n");
  // Only blanks separate words here: the tab stays inside "charlie\tbravo", which moves as one
  // word.
  EXPECT_EQ(Text(SortWords(S("delta  alpha charlie\tbravo "))), "alpha charlie\tbravo delta");
  EXPECT_EQ(Text(SortItems(S("c;a;b"), ';')), "a;b;c");
  EXPECT_EQ(Text(SortItemsBy(S("c;;a;b;"), ';', true, false, true)), "c;b;a");
  // The explicit length keeps the NULs, where a plain literal would stop at the first. Each NUL
  // becomes a separator, the last one included.
  EXPECT_EQ(Text(UnsplitText(S(std::string("a\0b\0", 4)), ',')), "a,b,");
}

// Stability on many equal keys: items that compare equal keep their order.
TEST(TextSort, StableOnManyItems) {
  // The fixed seed makes every run sort the same items.
  std::mt19937 rng(7);
  std::vector<std::string> items;
  for (int i = 0; i < 3000; ++i) {
    std::string key(1, static_cast<char>('a' + rng() % 5));
    if (rng() % 2 != 0) key[0] = static_cast<char>(key[0] - 32);  // same key, other case
    // Five letters and two digits make just 10 distinct keys for 3000 items, so ties are
    // plentiful. The index after '#' tells them apart: i = 42 gives digit 0 and the tag "#42".
    items.push_back(key + std::to_string(i % 7 == 0 ? 0 : 1) + "#" + std::to_string(i));
  }
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  std::vector<std::string> expect = items;
  // Folds case as the sort does, and leaves out the tag, so tied items count as equal for
  // std::stable_sort as well.
  auto key = [](const std::string& s) {
    std::string k = s.substr(0, s.find('#'));
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
  };
  std::stable_sort(expect.begin(), expect.end(), [&](const std::string& a, const std::string& b) {
    return key(a) < key(b);
  });
  // Keys differ only before '#': sort on a copy whose tags are cut off by a
  // NUL, which ends an item for the comparison but not in the output.
  std::string masked = text;
  for (size_t at = masked.find('#'); at != std::string::npos; at = masked.find('#', at + 1)) masked[at] = '\0';
  std::string sorted = Text(SortLines(S(masked)));
  std::string want;
  for (const std::string& item : expect) want += item + "\n";
  // The expected text gets the same NULs. The index digits behind them remain, so a swapped pair
  // of ties would still show up.
  for (size_t at = want.find('#'); at != std::string::npos; at = want.find('#', at + 1)) want[at] = '\0';
  EXPECT_EQ(sorted, want);
}

TEST(TextSort, TheCallersTextIsNeverChanged) {
  Ref<Str> text = S("b\na\n\nc");
  // The test keeps its own reference, so the sort is working on a shared text and must not reorder
  // it in place.
  Ref<Str> sorted = SortLines(text.Share());
  EXPECT_EQ(Text(sorted), "\na\nb\nc");
  EXPECT_EQ(Text(text), "b\na\n\nc");
  EXPECT_EQ(RefCount(text.get()), 1);
  // The same check for a text with static storage, built at compile time.
  static constinit StaticString kFixed("q,p,r");
  EXPECT_EQ(Text(SortItems(kFixed.ref(), ',')), "p,q,r");
  EXPECT_EQ(Text(kFixed.str()), "q,p,r");
}

// Bit 3 in the answer is what silences the sort's log line.
int32_t QuietFlags(int32_t) { return 1 << 3; }

TEST(TextSort, LogLinesUnlessQuiet) {
  LogCapture log;
  // A big sort ends a series of small ones, whose lines are left out after
  // the eighth.
  std::string big;
  // The number logged after the colon is one less than the number of lines: 999 for these 1000,
  // and 2 for the three lines sorted next.
  for (int i = 0; i < 1000; ++i) big += std::to_string(i % 97) + "\n";
  SortLines(S(big));
  EXPECT_TRUE(log.Has("Sorteet 0: 999-0/")) << log.Raw();
  SortLines(S("b\na\nz"));
  EXPECT_TRUE(log.Has("Sorteet 0: 2-0/2, 0K +")) << log.Raw();
  EXPECT_TRUE(log.Has("  == 1*0 +1/1 1,1")) << log.Raw();
  size_t lines = log.Lines().size();
  InstallWindowHooks({&QuietFlags, nullptr, nullptr, nullptr});
  SortLines(S("b\na\nz"));
  // Taken out again so that later sorts log as usual.
  InstallWindowHooks({});
  EXPECT_EQ(log.Lines().size(), lines);
}

TEST(CompareBytesNoCase, FoldsOnlyWhereBytesDiffer) {
  // The result is 1 only when the first string is greater; less and equal both give 0. Raw '['
  // (0x5B) lies below 'a' (0x61) but above 'A' (0x41), so the last row holds only if letters fold
  // upwards.
  struct Case {
    const char* a;
    const char* b;
    int32_t greater;
  } cases[] = {
      {"abc", "ABD", 0}, {"abd", "ABC", 1}, {"ab", "abc", 0}, {"abc", "ab", 1}, {"abc", "abc", 0}, {"[", "a", 1},  // a-z fold up: "[" comes after the letters
  };
  for (const Case& c : cases) {
    Ref<IntArray> a = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(8, kKindWords, 0)));
    // Offsets given to the comparison count from byte 4 of the data, so the strings at 0 and 10
    // really lie at bytes 4 and 14.
    char* bytes = reinterpret_cast<char*>(a->Bytes()) + 4;
    std::strcpy(bytes, c.a);
    std::strcpy(bytes + 10, c.b);
    EXPECT_EQ(CompareBytesNoCase(a.Share(), 0, 10), c.greater) << c.a << " " << c.b;
    EXPECT_EQ(RefCount(a.get()), 1);
  }
  Ref<IntArray> small = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(2, kKindWords, 0)));
  // Two words are 8 bytes, and offset 4 means byte 4 + 4 = 8, the first one past the end.
  EXPECT_EQ(CompareBytesNoCase(small.Share(), 0, 4), 0);  // outside the array
  EXPECT_EQ(CompareBytesNoCase(nullptr, 0, 0), 0);
}

}  // namespace
}  // namespace mox
