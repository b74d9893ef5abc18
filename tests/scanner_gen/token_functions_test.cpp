// The run-time half of the generated scanner: Getoken's two forms by the
// number of action sets, the content and order of an action case,
// InitzScanner with and without reserved words, the trace selector, and
// the internal failures that end the compile.
#include "compiler/scanner_gen/token_functions.h"

#include <string>
#include <vector>

#include "grammar_lib/tables/image_array.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/scanner_gen_fixture.h"

namespace mox::testing {
namespace {

using scanner_gen::ntBuildGtokn;

constexpr const char* kNoWords = "@9:0[no(-, nt, -, -)]";
constexpr int32_t kWidth = 8;

// The catalogue of the end-of-input action (1) and the token actions tr[m]
// for m = 2 to n + 1, newest first.
std::string TokenCatalogue(int32_t n) {
  std::string entries = "ac[1](-, tr[1](-))";
  for (int32_t m = 2; m <= n + 1; ++m) {
    entries = "ac[" + std::to_string(m) + "](" + entries + ", tr[" + std::to_string(m) + "](-))";
  }
  return "lx(-, " + entries + ")";
}

// The set of the n one-action sets {2} ... {n + 1}.
int32_t OneTokenSets(int32_t n) {
  std::vector<int32_t> sets;
  for (int32_t m = 2; m <= n + 1; ++m) sets.push_back(SetOf({m}));
  return SetOf(sets);
}

// The number of times the item stands in the text.
int32_t Count(const std::string& text, const std::string& item) {
  int32_t n = 0;
  for (size_t at = text.find(item); at != std::string::npos; at = text.find(item, at + 1)) ++n;
  return n;
}

// The text from the first `from` to the first `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at == std::string::npos) return "";
  size_t end = text.find(to, at + from.size());
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class TokenFunctions : public KitTest {
 protected:
  // BuildGtokn(n) over n one-token sets.
  KitRun Build(int32_t n, const std::string& table = kNoWords, int32_t selector = 0) {
    return Run([&] {
      fnnewimage(16);
      return ntBuildGtokn(n, ReadTree(table), ReadTree(TokenCatalogue(n)), OneTokenSets(n), kWidth, selector);
    });
  }
};

TEST_F(TokenFunctions, GetokenByTheNumberOfActionSets) {
  struct Row {
    int32_t n;
    const char* golden;
    const char* dispatch;
  };
  const Row rows[] = {
      {3, "gtokn_inline_3.txt", "  ix=ix>>12; switch(ix) {"},
      {49, "gtokn_inline_49.txt", "  ix=ix>>12; switch(ix) {"},
      {50, "gtokn_functions_50.txt", "  ix=ix>>12; switch(ix>>4) {"},
      {112, "gtokn_functions_112.txt", "  ix=ix>>12; switch(ix>>4) {"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    KitRun run = Build(row.n);
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.nt_depth, 0);
    EXPECT_TRUE(MatchesGoldenText(run.output, row.golden));
    EXPECT_EQ(Count(run.output, row.dispatch), 1);
    EXPECT_EQ(Count(run.output, "   break;"), row.n + (row.n >= 50 ? row.n / 16 + 1 : 0));
    bool inline_form = row.n < 50;
    EXPECT_EQ(Count(run.output, "  case 0:break;}~switch\n"), inline_form ? 1 : 0);
    EXPECT_EQ(Count(run.output, "private void ActSet"), inline_form ? 0 : row.n / 16 + 1);
    EXPECT_TRUE(run.output.find("private boolean InitzScanner() {int ix; static int[2] ResWords;\n") !=
                std::string::npos);
  }
}

TEST_F(TokenFunctions, EachActSetHoldsTheCodesOfItsGroup) {
  KitRun run = Build(112);
  ASSERT_TRUE(run.returned) << run.abort_message;
  std::string last = Between(run.output, "private void ActSet7", "}~ActSet7");
  EXPECT_EQ(Count(last, "  case "), 1) << last;
  EXPECT_EQ(Count(last, "  case 112:"), 1) << last;
  std::string first = Between(run.output, "private void ActSet0", "}~ActSet0");
  EXPECT_EQ(Count(first, "  case "), 15) << first;
  EXPECT_EQ(Count(first, "  case 1:"), 1);
  EXPECT_EQ(Count(first, "  case 15:"), 1);
  EXPECT_EQ(Count(first, "  case 16:"), 0);
  // ActSet functions come first, from the highest group down, then Getoken.
  EXPECT_LT(run.output.find("ActSet7("), run.output.find("ActSet0("));
  EXPECT_LT(run.output.find("}~ActSet0\n\nprivate void Getoken()"), run.output.size());
}

// Actions 1 end of input, 2 a semantic action, 3 token 5, 4 token 9, 5
// token 7 with a save of x.
constexpr const char* kMixedCatalogue =
    "lx(-, ac[5](ac[4](ac[3](ac[2](ac[1](-, tr[1](-)), ot['seen']), tr[5](-)), tr[9](-)), tr[7](at[\"x\"](-, tk[7]))))";

TEST_F(TokenFunctions, ACaseWritesItsActionsByDescendingNumberAndTheLargestTokenLast) {
  struct Row {
    const char* what;
    std::vector<int32_t> actions;
    const char* written;
  };
  const std::vector<Row> rows = {
      {"two tokens and the end of input", {1, 3, 4}, "\n  case 1:badChar=true;\n   NexToken=9;\n   break;"},
      {"a semantic action before the end of input",
       {1, 2, 5},
       "\n  case 1:WriteS(\"seen\");\n   badChar=true;\n   NexToken=7; sa7x=sv7x;\n   break;"},
      {"a token alone", {3}, "\n  case 1:NexToken=5;\n   break;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KitRun run = Run([&] {
      fnnewimage(16);
      int32_t sets = SetOf({SetOf(row.actions)});
      return ntBuildGtokn(scanner_gen::kAllCases, ReadTree(kNoWords), ReadTree(kMixedCatalogue), sets, kWidth, 0);
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.output, row.written);
  }
}

TEST_F(TokenFunctions, InitzScannerRegistersTheReservedWordsOldestFirst) {
  KitRun run = Run([&] {
    fnnewimage(16);
    Ref<trees> words = ReadTree("@9:0[no(-, nt[4], {105}, nn['if'](nn['do'](tk[770])))]");
    return ntBuildGtokn(scanner_gen::kGetokenTail, std::move(words), ReadTree(TokenCatalogue(1)), OneTokenSets(1),
                        kWidth, 0);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(MatchesGoldenText(run.output, "gtokn_reserved_words.txt"));
  EXPECT_NE(run.output.find("static int[8] ResWords;"), std::string::npos);
  EXPECT_LT(run.output.find(",3,\"do\");"), run.output.find(",3,\"if\");"));
}

TEST_F(TokenFunctions, TheTraceSelectorChangesOnlyTheDebugChannel) {
  KitRun plain = Build(3, kNoWords, 0);
  KitRun traced = Build(3, kNoWords, 2);
  KitRun dumped = Build(3, kNoWords, 200002);
  ASSERT_TRUE(plain.returned && traced.returned && dumped.returned);
  EXPECT_EQ(traced.output, plain.output);
  EXPECT_EQ(dumped.output, plain.output);
  EXPECT_NE(traced.debug, plain.debug);
  EXPECT_NE(dumped.debug, plain.debug);
  EXPECT_NE(traced.debug.find("+flatten"), std::string::npos) << "case 2 is flattened at trace level 2";
  EXPECT_EQ(plain.debug.find("+flatten"), std::string::npos);
}

// The mended failures: each ends the compile with OopsFail 18 rather than
// report success over a broken scanner.
TEST_F(TokenFunctions, WhatCannotBeWrittenEndsTheCompile) {
  struct Row {
    const char* what;
    int32_t mode;
    const char* table;
    const char* catalogue;
    // The output's last report: the statement writer's own comes first when
    // it has one (through the kit's interface, left at its defaults here).
    const char* last_report = "OopsFail !18";
  };
  const Row rows[] = {
      {"no scanner information", scanner_gen::kGetokenTail, "@1:0[ty[1]]", "lx(-, ac[1](-, tr[1](-)))"},
      {"scanner information of another shape", scanner_gen::kGetokenTail, "@9:0[no(-, -, -, -)]",
       "lx(-, ac[1](-, tr[1](-)))"},
      {"a word chain of another kind", scanner_gen::kGetokenTail, "@9:0[no(-, nt, -, ca[5])]",
       "lx(-, ac[1](-, tr[1](-)))"},
      {"an action that cannot be written", scanner_gen::kAllCases, kNoWords,
       "lx(-, ac[1](-, tr[4](at[\"x\"](vr[\"y\"], tk[4]))))", "OopsFail !10"},
      {"no action set", 0, kNoWords, "lx(-, ac[1](-, tr[1](-)))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KitRun run = Run([&] {
      fnnewimage(16);
      return ntBuildGtokn(row.mode, ReadTree(row.table), ReadTree(row.catalogue), SetOf({SetOf({1})}), kWidth, 0);
    });
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(run.abort_message, "OopsFail !18");
    EXPECT_TRUE(run.output.ends_with(std::string("\n") + row.last_report)) << run.output;
  }
}

}  // namespace
}  // namespace mox::testing
