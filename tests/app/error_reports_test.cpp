// What moxc writes on standard error when a grammar is wrong: one line
// "FILE:LINE: MESSAGE" with the 1-based line of the token where the error was
// found (the debug log's " near MOX line" agrees), "Failed" with its reason,
// and a grammar file too long to be read refused before reading.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/run_moxc.h"

namespace {

struct Reported {
  Compiled compiled;
  std::string errors;  // standard error
  std::string path;    // the grammar file's path
};

Reported CompileGrammar(const std::string& grammar) {
  TempFolder folder;
  WriteText(folder / "g.mox", grammar);
  Compiled compiled = CompileFileIn(folder, "g.mox");
  return {compiled, ReadText(folder / "stderr.txt"), folder / "g.mox"};
}

TEST(ErrorReports, AnAbortNamesTheFileAndTheLineOfItsToken) {
  struct Row {
    const char* grammar;
    int line;
    const char* message;
  } rows[] = {
      {"mox G: parser G -> 'a' end G.\n", 1, "looking for ';' after parse rule"},
      {"mox G:\nparser\nG -> 'a'\nend G.\n", 4, "looking for ';' after parse rule"},
      {"mox G:\nparser\nG -> ;\n\n\nr -> ( 'a' ;\nend G.\n", 6, "ill-formed parser rule syntax, looking for ')'"},
      {"mox G:\ntype T (x, x);\nparser\nG -> ;\nend G.\n", 2, "value already defined"},
  };
  for (const Row& row : rows) {
    Reported r = CompileGrammar(row.grammar);
    EXPECT_EQ(r.compiled.status, 1) << row.grammar;
    std::string line = std::to_string(row.line);
    EXPECT_NE(r.errors.find(r.path + ":" + line + ": " + row.message + "\n"), std::string::npos)
        << row.grammar << "\n" << r.errors;
    EXPECT_NE(r.compiled.log.find(std::string("====>> ") + row.message + " near MOX line " + line + "\r\n"),
              std::string::npos)
        << row.grammar << "\n" << r.compiled.log;
  }
}

TEST(ErrorReports, AFileWithoutAHeaderFailsWithItsReason) {
  Reported r = CompileGrammar("parser\nG -> ;\nend G.\n");
  EXPECT_EQ(r.compiled.status, 1);
  EXPECT_NE(r.errors.find(r.path + ":1: Failed: no grammar header \"mox NAME:\"\n"), std::string::npos) << r.errors;
}

// A comment that takes the file past 16 MiB: the file is not read, so no
// syntax error at a wrapped position follows.
TEST(ErrorReports, AGrammarFileOverSixteenMebibytesIsRefusedBeforeReading) {
  std::string head = "mox G:\n{";
  std::string tail = "}\nparser\nG -> ;\nend G.\n";
  std::string grammar = head + std::string(16 * 1024 * 1024 + 1 - head.size() - tail.size(), 'x') + tail;
  ASSERT_EQ(grammar.size(), 16u * 1024 * 1024 + 1);
  Reported r = CompileGrammar(grammar);
  EXPECT_EQ(r.compiled.status, 1);
  EXPECT_NE(r.errors.find(r.path + ":1: grammar file larger than 16 MiB (16777216 bytes), not read\n"),
            std::string::npos)
      << r.errors.substr(0, 2000);
  EXPECT_EQ(r.errors.find("SyntaxError"), std::string::npos);
}

}  // namespace
