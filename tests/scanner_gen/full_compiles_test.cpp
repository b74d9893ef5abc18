// The scanner generator inside whole compiles by moxc: every grammar file of
// the tests and the examples passes the self-check of the state reduction,
// and the ignore grammar gives the state table worked out by hand, which the
// written tables then scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/run_moxc.h"
#include "tests/kit/kit_runner.h"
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

}  // namespace
}  // namespace mox::testing
