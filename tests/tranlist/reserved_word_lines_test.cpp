/*
 * Feeds chains of nn and tk nodes to ntdoreswds and checks the count, the code and the AddResWord
 * text it hands back, once counting and once writing. Word ids exist only inside a kit run, so the
 * table keeps marks that Fill replaces during the run and again when the output is compared. The
 * second test grows its chain through ntisreservedword, then passes the record's fourth child on.
 */
#include "compiler/scanner_gen/tranlist/reserved_word_lines.h"

#include <string>
#include <utility>

#include "compiler/kit/frame.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "tests/tranlist/tranlist_test_support.h"

namespace mox::testing {
namespace {

using ReservedWordLines = KitTest;

// The text with {if} and {do} replaced by the ids.
std::string Fill(std::string text, int32_t if_id, int32_t do_id) {
  for (auto [mark, id] : {std::pair{"{if}", if_id}, std::pair{"{do}", do_id}}) {
    // The search starts over after each replacement and still ends, because the digits put in can
    // never form a mark. Both marks are 4 characters long.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
      text.replace(at, 4, std::to_string(id));
    }
  }
  return text;
}

struct LinesCase {
  const char* what;
  const char* words;  // {if} and {do} stand for the ids of the words
  bool ok;
  // The count is 3 for each nn entry, so two words give 6. The code is the outermost tk value, or
  // 0 without one.
  int32_t count, code;
  const char* lines;
};

// The second argument of a line is the code divided by 256: 770 gives 3, and -300 gives -1 where
// rounding down would give -2. The innermost nn comes out first.
const LinesCase kLinesCases[] = {
    {"oldest word first, with the topmost category", "nn[{if}](nn[{do}](tk[770](tk[513])))", true, 6, 770,
     " AddResWord({do},3,\"do\");\n AddResWord({if},3,\"if\");\n"},
    {"no nn entries", "tk[770](tk[513])", true, 0, 770, ""},
    {"no tk entry", "nn[{if}](nn[{do}])", true, 6, 0,
     " AddResWord({do},0,\"do\");\n AddResWord({if},0,\"if\");\n"},
    {"an empty chain", "-", true, 0, 0, ""},
    {"a negative code divides toward zero", "nn[{if}](tk[-300])", true, 3, -300, " AddResWord({if},-1,\"if\");\n"},
    {"an entry of another code", "nn[{if}](nn[{do}](ca[5]))", false, 0, 0, ""},
    {"a word without text", "nn[{if}](nn[5])", true, 6, 0, " AddResWord(5,0,\"\");\n AddResWord({if},0,\"if\");\n"},
};

TEST_F(ReservedWordLines, CountCodeAndLinesFollowTheChain) {
  for (const LinesCase& c : kLinesCases) {
    for (bool write : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (write ? ", writing" : ", counting"));
      LocalInt count, code;
      int32_t if_id = 0, do_id = 0;
      KitRun run = Run([&] {
        if_id = StringId("if", kLiteral);
        do_id = StringId("do", kLiteral);
        // No case expects -7, so finding it afterwards proves that a refused chain left both boxes
        // alone.
        count.value = code.value = -7;
        return ntdoreswds(write, &count, &code, ReadTree(Fill(c.words, if_id, do_id)));
      });
      ASSERT_TRUE(run.returned) << run.abort_message;
      EXPECT_EQ(run.result, c.ok);
      EXPECT_EQ(count.value, c.ok ? c.count : -7);
      EXPECT_EQ(code.value, c.ok ? c.code : -7);
      EXPECT_EQ(run.output, write ? Fill(c.lines, if_id, do_id) : "");
      EXPECT_EQ(run.nt_depth, 0);
    }
  }
}

// One word recorded 12,000 times: a chain far deeper than the nesting guard.
TEST_F(ReservedWordLines, AChainOf12000WordsNeedsNoDeepNesting) {
  constexpr int32_t kWords = 12000;
  LocalInt count, code;
  int32_t id = 0;
  KitRun run = Run([&] {
    id = StringId("a", kLiteral);
    // Each word found wraps child 4 in one more nn, so tk[513] stays innermost and every line
    // shows 513 / 256 = 2.
    Ref<trees> record = ReadTree("no(eq, nt[4], {97}, tk[513])");
    Ref<trees> table = TableWithScanInfo(record.Share());
    for (int32_t i = 0; i < kWords; ++i) {
      if (!ntisreservedword(table.Share(), id)) return false;
    }
    return ntdoreswds(true, &count, &code, ChildOf(record.get(), 4));
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_FALSE(Has(run.debug, "RunawayRecur calling "));
  EXPECT_EQ(count.value, 3 * kWords);
  EXPECT_EQ(code.value, 513);
  std::string line = " AddResWord(" + std::to_string(id) + ",2,\"a\");\n";
  std::string expected;
  for (int32_t i = 0; i < kWords; ++i) expected += line;
  EXPECT_EQ(run.output, expected);
}

}  // namespace
}  // namespace mox::testing
