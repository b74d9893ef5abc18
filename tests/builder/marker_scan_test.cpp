// The one-pass marker index answers what an exact search from the start per
// name would: the first occurrence, letter case kept, and the lines before it.
#include "builder/marker_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/text/strings.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/text_splice.h"

namespace mox {
namespace {

Ref<Str> S(const std::string& s) { return MakeStr(s.data(), static_cast<int32_t>(s.size()), 0); }

TEST(MarkerIndex, AgreesWithAnExactSearchOnRandomTexts) {
  const struct {
    const char* prefix;
    const char* suffix;
  } markers[] = {{"\nboolean ", "_err("}, {"}~nt", "\n"}, {"**/ boolean nt", "("}};
  // The names include the empty one, pairs that differ only in case, and a_err, which itself ends
  // like the start of a suffix. The longest has five characters, within the limit of 8 given to
  // the index.
  const std::vector<std::string> names = {"a", "A", "ab", "aB", "b", "a_err", "", "x y", "ba"};
  const char pieces[][16] = {"a", "B", "b", " ", "\n", "_err(", "(", "}~nt", "\nboolean ", "**/ boolean nt",
                             "\nBOOLEAN ", "_ERR(", "}~NT", "x y"};
  // The fixed seed gives the same 300 texts in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int n = static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];
    Ref<Str> t = S(text);
    for (const auto& m : markers) {
      MarkerIndex index(t.get(), m.prefix, m.suffix, 8);
      for (const std::string& name : names) {
        size_t found = text.find(m.prefix + name + m.suffix);
        int32_t want = found == std::string::npos ? -1 : static_cast<int32_t>(found);
        SCOPED_TRACE("'" + name + "' in '" + text + "'");
        EXPECT_EQ(index.Offset(name), want);
        // A marker that is absent (-1) and one at the very start (0) both count as having 0 lines
        // before them.
        int32_t lines = want <= 0 ? 0 : CountLines(S(text.substr(0, static_cast<size_t>(want))));
        EXPECT_EQ(index.LinesBefore(name), lines);
      }
    }
  }
}

TEST(MarkerIndex, SeesNamesUpToItsLimit) {
  Ref<Str> t = S("}~ntabcdef\n}~ntabc\n");
  MarkerIndex index(t.get(), "}~nt", "\n", 3);
  // The first line takes 4 + 6 + 1 = 11 characters, so the second marker starts at 11. The first
  // does not count for abc, because the suffix has to follow the name directly.
  EXPECT_EQ(index.Offset("abc"), 11);
  EXPECT_EQ(index.Offset("abcdef"), -1) << "longer than any name looked up";
}

}  // namespace
}  // namespace mox
