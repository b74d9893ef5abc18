// The splitter's output: the segmented program of synthetic and whole
// generated programs, the output name from the name line, the listing cut
// out whole, the errors of one split, and what an abort leaves.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/alert_codes.h"
#include "host/display/beep.h"
#include "host/system/threads.h"
#include "runtime/text/str_concat.h"
#include "splitter_fixture.h"

namespace mox::testing {
namespace {

std::vector<SyntheticProc> Calculator() {
  return {{"Calc", 400, {"Expr"}}, {"Expr", 300, {"Term", "Expr"}}, {"Term", 250, {"Factor"}}, {"Factor", 200, {"Expr"}}};
}

struct GoldenCase {
  const char* golden;
  std::string text;
  int32_t back_end;
  const char* icon;
};

class SplitterGolden : public SplitterTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(SplitterGolden, WritesTheSegmentedProgram) {
  const GoldenCase& c = GetParam();
  BackEndCodeValue = c.back_end;
  if (c.icon != nullptr) IconHeader = MakeStr(c.icon, 0, 0);
  std::string out;
  ASSERT_EQ(SplitFile(c.text, &out), 1) << Log();
  EXPECT_EQ(Count(out, "\n"), Count(out, "\r\n")) << "only CR LF line ends";
  EXPECT_TRUE(MatchesGolden(Lf(out), c.golden));
  EXPECT_FALSE(IconHeader) << "the icon text is written once";
  EXPECT_FALSE(SplitSource) << "the text is released";
}

std::string WithoutPrototypeOpen(std::string text) {
  for (size_t at; (at = text.find("\n/**")) != std::string::npos;) text.replace(at, 4, "\n//*");
  return text;
}

// Without the prototypes' opening marker the numbers count from the main
// header, so three of the four land above the count and get no position:
// the split fails naming each, and nothing is written.
TEST_F(SplitterTest, ProceduresWithoutAPositionFailTheSplitByName) {
  std::string out;
  EXPECT_EQ(SplitFile(WithoutPrototypeOpen(BuildGeneratedProgram("NoProtoOpen", Calculator())), &out), 0);
  for (const char* name : {"Calc", "Expr", "Term"}) {
    EXPECT_TRUE(Has(Log(), std::string("\n*** Not placed: ") + name + "\n")) << name << "\n" << Log();
  }
  EXPECT_FALSE(Has(Log(), "*** Not placed: Factor")) << Log();
  EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitterGolden,
    ::testing::Values(GoldenCase{"split_one_package.v2", BuildGeneratedProgram("GoldOne", Calculator()), 0,
                                 "/// icon line\n"},
                      GoldenCase{"split_suffix_v86.v2", BuildGeneratedProgram("GoldV86", Calculator()), 4, nullptr},
                      GoldenCase{"split_no_call_tree.v2", BuildProgram({.procs = {{"A", 100, {}}}, .listing = false}), 0,
                                 nullptr}),
    [](const ::testing::TestParamInfo<GoldenCase>& row) { return "Case" + std::to_string(row.index); });

// Five packages of about 600 KB each: the Part's import lines.
TEST_F(SplitterTest, FivePackagesImportEveryLowerSegment) {
  std::vector<SyntheticProc> procs;
  for (int i = 0; i < 96; ++i) procs.push_back({"P" + std::to_string(i), 30000, {}});
  std::string out;
  ASSERT_EQ(SplitFile(BuildGeneratedProgram("Big", procs), &out), 1) << Log();
  ASSERT_EQ(PkgN, 5);
  EXPECT_NE(out.find(" import ScannXXX; import Segm1; import Segm2; import Segm3;\r\n import Segm4; import Segm5;\r\n"
                     "\r\nclass theMOX"),
            std::string::npos)
      << out.substr(0, 400);
  EXPECT_EQ(out.find(" import Big;"), std::string::npos) << "the main package's import is dropped";
  EXPECT_NE(out.find("\r\npackage Segm1; import ScannXXX; import MoxLib;\r\n\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\npackage Segm2; import ScannXXX; import MoxLib;\r\n import Segm1;\r\n\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\npackage Segm5; import ScannXXX; import MoxLib;\r\n import Segm1; import Segm2; import Segm3;"
                     " import Segm4;\r\n\r\n"),
            std::string::npos);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Count(out, "\r\n. ~Segm" + std::to_string(k) + "\r\n"), 1) << k;
}

// A 5 MB program of 5,000 procedures on a random call graph without cycles
// (a cycle as large as the whole graph would make one oversized segment): every
// procedure is written once, in the package that lists its prototype; each
// package imports every lower segment; every line ends in CR LF.
TEST_F(SplitterTest, InvariantsOfALargeRandomProgram) {
  std::mt19937 random(51);
  std::vector<SyntheticProc> procs;
  constexpr int kProcs = 5000;
  for (int i = 0; i < kProcs; ++i) {
    SyntheticProc p{"P" + std::to_string(i), 1000, {}};
    std::set<unsigned> callees;  // distinct, as the listing writes them
    for (int c = i == 0 ? 0 : static_cast<int>(random() % 4); c > 0; --c) {
      callees.insert(static_cast<unsigned>(random() % static_cast<unsigned>(i)));
    }
    for (unsigned c : callees) p.callees.push_back("P" + std::to_string(c));
    procs.push_back(p);
  }
  std::string out;
  ASSERT_EQ(SplitFile(BuildGeneratedProgram("Large", procs), &out), 1) << (alerts_shown.empty() ? "" : alerts_shown[0]);
  ASSERT_GE(PkgN, 8);
  EXPECT_EQ(Count(out, "\n"), Count(out, "\r\n"));
  int bodies = 0;
  std::set<std::string> seen;
  for (int k = 1; k <= PkgN; ++k) {
    SCOPED_TRACE(k);
    std::string head = "\r\npackage Segm" + std::to_string(k) + "; import ScannXXX; import MoxLib;\r\n";
    size_t from = out.find(head);
    size_t to = out.find("\r\n. ~Segm" + std::to_string(k) + "\r\n");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string segment = out.substr(from + head.size(), to - from - head.size());
    for (int j = 1; j < k; ++j) EXPECT_EQ(Count(segment, " import Segm" + std::to_string(j) + ";"), 1) << j;
    // The names after each marker, up to the end of its line.
    auto names_after = [](const std::string& text, const std::string& marker, const std::string& tail) {
      std::multiset<std::string> names;
      for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        size_t name = at + marker.size();
        names.insert(text.substr(name, text.find(tail, name) - name));
      }
      return names;
    };
    std::multiset<std::string> written = names_after(segment, "}~nt", "\r\n");
    std::string prototypes = segment.substr(0, segment.find("\r\nprivate "));
    EXPECT_EQ(names_after(prototypes, "\r\nboolean nt", "(int a);\r\n boolean "), written) << "its prototypes";
    bodies += static_cast<int>(written.size());
    for (const std::string& name : written) seen.insert(name);
  }
  EXPECT_EQ(bodies, kProcs) << "each procedure once";
  EXPECT_EQ(seen.size(), static_cast<size_t>(kProcs));
}

TEST_F(SplitterTest, TheOutputNameComesFromAPlainNameInTheNameLine) {
  const struct {
    int32_t offset;
    const char* name;
    const char* want;  // null: the save dialog asks
  } cases[] = {
      {10, "Calc", "Calc"}, {332, "Calc", "Calc"}, {333, "Calc", nullptr}, {0, "Calc", nullptr},
      {10, "../x", nullptr}, {10, "a/b", nullptr},  {10, "a\\b", nullptr},  {10, "c:x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.offset));
    std::string text = std::string(static_cast<size_t>(c.offset), 'h') + "        \"" + c.name + "\" rest\n";
    SplitSource = MakeStr(text.c_str(), 0, 0);
    Ref<Str> name = HeaderOutputName();
    if (c.want == nullptr) {
      EXPECT_FALSE(name);
    } else {
      ASSERT_TRUE(name);
      EXPECT_EQ(std::string(name->Chars()), c.want);
    }
  }
}

TEST_F(SplitterTest, AListingOfAnySizeAnywhereIsCutOutWholeAndComesLast) {
  const struct {
    const char* what;
    int32_t listing_padding;
    int32_t head;
  } cases[] = {{"a listing over 65535 characters", 70000, 0}, {"a listing starting beyond 32767", 0, 40000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SyntheticProgram prog{.procs = {{"A", 100, {"B"}}, {"B", 100, {}}}, .listing_padding = c.listing_padding};
    prog.head = "program \"Test\"\n//" + Filler(c.head) + "\n";
    std::string out;
    ASSERT_EQ(SplitFile(BuildProgram(prog), &out), 1) << Log();
    size_t last_package = out.rfind("\r\n. ~Segm1\r\n");
    ASSERT_NE(last_package, std::string::npos);
    EXPECT_EQ(out.find("//@ "), out.find("\r\n//@ A ", last_package) + 2) << "no listing line before the end\n" << Log();
    EXPECT_EQ(Count(out, "//@ "), 2);
    if (c.listing_padding > 0) {
      EXPECT_NE(out.find(Filler(c.listing_padding).substr(0, 70), last_package), std::string::npos);
    }
  }
}

TEST_F(SplitterTest, WithoutAnEndMarkNothingIsDeleted) {
  std::string out;
  ASSERT_EQ(SplitFile("xyz", &out), 1);
  EXPECT_EQ(out.substr(0, 8), "xyz\r\n.\r\n");
}

TEST_F(SplitterTest, NoInputOrNoOutputGivesZeroAndWritesNothing) {
  std::string path = Program("text.");
  dialog_answers.paths.clear();
  dialog_answers.paths.push_back("");  // the save dialog cancelled
  EXPECT_EQ(SplitOnProcess(MakeStr(path.c_str(), 0, 0)), 0);
  EXPECT_FALSE(SplitSource);
  EXPECT_EQ(dialog_answers.titles, std::vector<std::string>{"repackaged output:"});
  EXPECT_EQ(SplitOnProcess(MakeStr((folder_ / "missing.txt").c_str(), 0, 0)), 0);
  dialog_answers.paths.push_back("");  // the open dialog cancelled
  EXPECT_EQ(SplitOnProcess(nullptr), 0);
  EXPECT_EQ(dialog_answers.titles.back(), "MoxC output to split:");
  EXPECT_EQ(SplitVerbose, 1) << "a split asked for is verbose";
}

// A counted error: the output stays written, two beeps, the alert with this
// split's count, result 0. A second split without an error of its own then
// succeeds, and its prototypes come from its own text.
TEST_F(SplitterTest, ASplitCountsItsOwnErrors) {
  ErrorCount = 5;  // errors of earlier work in the run
  std::vector<SyntheticProc> procs = Calculator();
  std::string text = BuildGeneratedProgram("CountFirst", procs);
  size_t line = text.find("//@ Term ,Factor\n");
  text.replace(line, 16, "//@ Term ,Factor,Nowhere,Elsewhere");  // callees without a prototype
  int beeps = host::BeepCount();
  std::string out;
  EXPECT_EQ(SplitFile(text, &out), 0);
  EXPECT_TRUE(Has(Log(), "*** Missing prototype for Elsewhere\n*** Missing prototype for Nowhere\n")) << Log();
  EXPECT_EQ(host::BeepCount() - beeps, 2);
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"*** 2 errors logged"}) << "this split's two";
  EXPECT_NE(out.find("}~ntCalc\r\n"), std::string::npos) << "the output stays";
  EXPECT_EQ(ErrorCount, 7) << "the run's total";

  std::vector<SyntheticProc> other = {{"Zed", 200, {"Why"}}, {"Why", 200, {}}};
  std::string second = "// two more\n// lines first\n" + BuildGeneratedProgram("CountSecond", other);
  ASSERT_EQ(SplitFile(second, &out), 1) << Log();
  EXPECT_NE(Lf(out).find("\nboolean ntWhy(int a);\n boolean Why_err(int k);\nboolean ntZed(int a);\n boolean Zed_err(int k);\n"),
            std::string::npos)
      << out;
}

TEST_F(SplitterTest, AnAbortDropsTheSplittersText) {
  std::string out;
  ASSERT_EQ(SplitFile(BuildGeneratedProgram("AbortCase", Calculator()), &out), 1);
  SplitSource = MakeStr("a text being split", 0, 0);
  CallTreeText = MakeStr("//@ A ", 0, 0);
  EXPECT_THROW(Abortit(MakeStr("stop", 0, 0)), host::ThreadEnd);
  EXPECT_FALSE(SplitSource);
  EXPECT_FALSE(CallTreeText);
  EXPECT_FALSE(ProcTable);
}

}  // namespace
}  // namespace mox::testing
