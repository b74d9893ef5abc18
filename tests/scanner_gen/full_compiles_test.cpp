// The scanner generator inside whole compiles by moxc: every grammar file of
// the tests and the examples passes the self-check of the state reduction,
// the ignore grammar gives the state table worked out by hand, which the
// written tables then scan, grammars that once scanned wrongly scan as
// their expressions mean, and a grammar past the state limit stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/kit/kit_runner.h"
#include "tests/scanner_gen/scanner_runs.h"
#include "tests/scanner_gen/table_simulator.h"

namespace mox::testing {
namespace {

// What moxc left after compiling the grammar file in a folder of its own,
// and its standard error.
struct FileCompile {
  Compiled compiled;
  std::string errors;
};

FileCompile CompileGrammar(const std::string& path) {
  TempFolder folder;
  Compiled compiled = CompileFileIn(folder, path);
  return {std::move(compiled), ReadText(folder / "stderr.txt")};
}

// Every grammar file (*.mox) under tests/data/ and examples/, sorted.
std::vector<std::string> GrammarFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"/tests/data", "/examples"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(MOXC_SOURCE_DIR) + dir)) {
      if (entry.is_regular_file() && entry.path().extension() == ".mox") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A grammar that fails for reasons of its own passes as long as the check
// did not stop it; one that compiles wrote its state table, so the check
// ran over it.
using FullCompiles = KitTest;

TEST_F(FullCompiles, EveryGrammarFilePassesTheSelfCheck) {
#ifndef MOXC_SELF_CHECK
  GTEST_SKIP() << "the build has no self-check";
#endif
  std::vector<std::string> files = GrammarFiles();
  EXPECT_GE(files.size(), 7u);
  for (const std::string& file : files) {
    FileCompile run = CompileGrammar(file);
    const std::string& output = run.compiled.output;
    EXPECT_EQ(output.find("OopsFail !19"), std::string::npos) << file << "\n" << output;
    EXPECT_EQ(run.errors.find("OopsFail !19"), std::string::npos) << file << "\n" << run.errors;
    if (run.compiled.status == 0) {
      EXPECT_NE(output.find("private final int[] StateTable"), std::string::npos) << file;
    }
  }
}

// The lines of the section from the one starting with head to "};".
std::vector<std::string> Section(const std::string& output, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(output)) {
    if (out.empty() && line.rfind(head, 0) != 0) continue;
    out.push_back(line);
    if (line.find("};") != std::string::npos) break;
  }
  return out;
}

// ignore " " and "" with X -> "x": classes 0 (the rest), 1 (the end of
// input), 2 ("x"), 3 (blank), 4 (NUL); k = 5, w = 8. A code is the position
// of its action set in S, largest set id first: the compile begins by
// making {0}, {2} ... {256} and {1}, so the set of the token action (2)
// has id 2 and that of the end-of-input action (1) id 257, and their
// union, made after those, a larger one: codes 1 the union, 2 the end of
// input, 3 the token. (A run of the generator by itself, as in
// the table tests, makes no such sets first and numbers them otherwise.)
TEST_F(FullCompiles, TheIgnoreGrammarWorkedByHand) {
  FileCompile ignore = CompileGrammar(std::string(MOXC_SOURCE_DIR) + "/tests/data/scanner_gen/ignore.mox");
  ASSERT_EQ(ignore.compiled.status, 0) << ignore.errors;
  const std::string& output = ignore.compiled.output;
  EXPECT_EQ(Section(output, "private final int[] StateTable"),
            (std::vector<std::string>{"private final int[] StateTable = {\t// (s2,c6/8)",
                                      " /*0=0,0*/  2*_+0, 0, 1, 0, 0, 0, 0, 0,",
                                      " /*8=1,0*/  1*_+0, 0, 3*_+1, 3*_+0, 3*_+0, 0, 0, 0};"}));
  using Tokens = std::vector<std::pair<int32_t, int32_t>>;
  struct Row {
    std::string input;
    Tokens tokens;  // token, index of its last character; -1 with the step that ended the input
  };
  const Row rows[] = {
      {"xx", {{2, 0}, {2, 1}, {-1, 3}}},
      {"xy", {{2, 0}, {-1, 1}}},
  };
  for (const Row& row : rows) {
    Tokens tokens;
    KitRun run = Run([&] {
      tokens = SimulatedTokens(ReadWrittenTables(output), row.input, TokensOfCases(output));
      return true;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_EQ(tokens, row.tokens) << row.input;
  }
}

// Grammars whose tables once recognised other text than their rules while
// the compile said "Success": an empty first alternative led the later
// ones back into the state they all start from, and a large set took the
// characters of no rule (class 0) with it. Each compiled by moxc, its
// written tables run on the subjects and compared with the reference
// scanner.
TEST_F(FullCompiles, GrammarsThatOnceScannedWronglyScanAsTheirExpressions) {
  struct Row {
    const char* what;
    TokenGrammar g;
    std::vector<std::string> subjects;
  };
  const std::vector<Row> rows = {
      {"an empty first alternative in a group",
       {{{2, "X", Cat(Cat(Char('a'), Alt(Empty(), Char('b'))), Char('c'))}}},
       {"abbbbc", "abc", "ac", "abbc"}},
      {"the mirror, an empty last alternative", {{{2, "X", Cat(Cat(Char('a'), Alt(Char('b'), Empty())), Char('c'))}}},
       {"abbbbc", "abc", "ac"}},
      {"an empty first alternative of the rule", {{{2, "X", Alt(Empty(), Char('b'))}}}, {"b", "bb", "b b"}},
      {"an empty first alternative beside another rule",
       {{{2, "T0", Alt(Char('a'), Char('c'))}, {3, "T1", Alt(Empty(), Char('c'))}}},
       {"c", "a", "ca", "cc"}},
      {"a large range and a character outside it", {{{2, "X", Plus(Range('!', 'z'))}}}, {"ab|cd", "ab", "a{b", "|"}},
      {"a large range beside a small one",
       {{{2, "X", Plus(Range('!', 'z'))}, {3, "Y", Cat(Char('|'), Range('0', '9'))}}},
       {"ab|cd", "ab|1", "|1ab", "ab~"}},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    WriteText(folder / "g.mox", row.g.Grammar());
    Compiled compiled = CompileFileIn(folder, "g.mox");
    ASSERT_EQ(compiled.status, 0) << row.what << "\n" << ReadText(folder / "stderr.txt");
    std::vector<Tokens> scanned;
    KitRun run = Run([&] {
      for (const std::string& subject : row.subjects) {
        scanned.push_back(SimulatedTokens(ReadWrittenTables(compiled.output), subject, TokensOfCases(compiled.output)));
      }
      return true;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    ScanOracle oracle = row.g.Oracle();
    for (size_t i = 0; i < row.subjects.size(); ++i) {
      EXPECT_EQ(scanned[i], oracle.Tokens(row.subjects[i])) << row.what << " on \"" << row.subjects[i] << "\"";
    }
  }
}

// A scanner's DFSM of more than 4095 states cannot be written (a cell holds
// the next row in 12 bits): (a x 64)* (a x 67)* b needs more and stops the
// compile with the limit's message and exit status 1.
TEST_F(FullCompiles, AGrammarPastTheStateLimitStops) {
  auto repeated = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += " 'a'";
    return text;
  };
  FileCompile run;
  {
    TempFolder folder;
    WriteText(folder / "g.mox", "mox L:\nscanner\nX -> (" + repeated(64) + " ) * (" + repeated(67) +
                                    " ) * 'b' ;\nparser\nL -> X ;\nend L.\n");
    run = {CompileFileIn(folder, "g.mox"), ReadText(folder / "stderr.txt")};
  }
  EXPECT_EQ(run.compiled.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("\"====>>  Too many scanner states (at most 4095)\""), std::string::npos) << run.errors;
  EXPECT_EQ(run.compiled.output.find("private final int[] StateTable"), std::string::npos);
}

}  // namespace
}  // namespace mox::testing
