// Every grammar of the language guide (docs/mox-language.md), taken from its
// "mox" blocks, compiles with moxc as it stands, so the guide cannot drift
// from the language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/run_moxc.h"

namespace {

std::vector<std::string> GuideGrammars() {
  std::string guide = ReadText(std::string(MOXC_DOCS) + "/mox-language.md");
  std::vector<std::string> grammars;
  const std::string open = "\n```mox\n";
  for (size_t at = guide.find(open); at != std::string::npos; at = guide.find(open, at + 1)) {
    size_t start = at + open.size();
    size_t end = guide.find("\n```\n", start);
    if (end == std::string::npos) break;
    grammars.push_back(guide.substr(start, end - start + 1));
  }
  return grammars;
}

TEST(LanguageGuide, EveryGrammarCompiles) {
  std::vector<std::string> grammars = GuideGrammars();
  ASSERT_GE(grammars.size(), 13u) << "the guide's grammars were not found";
  for (const std::string& grammar : grammars) {
    std::string name = grammar.substr(grammar.find("mox ") + 4);
    name = name.substr(0, name.find(':'));
    SCOPED_TRACE(name);
    Compiled c = CompileInFolder(grammar);
    EXPECT_EQ(c.status, 0) << grammar << "\nlast line: " << c.output.substr(c.output.rfind('\n') + 1);
    EXPECT_NE(c.log.find("\r\nSuccess"), std::string::npos);
  }
}

}  // namespace
