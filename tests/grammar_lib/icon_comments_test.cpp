// The icon comment blocks of a grammar copied into the icon header.
#include <string>

#include "grammar_fixture.h"
#include "grammar_lib/channels/icon_comments.h"

namespace mox::testing {
namespace {

using IconComments = GrammarLibTest;

// A block: the marker line, the rows of the given length, then a closing line.
std::string Block(const std::string& marker, int32_t rows, size_t length, int32_t short_row = 0,
                  int32_t braceless_row = 0) {
  std::string text = "{// " + marker + ". icon\n";
  for (int32_t i = 1; i <= rows; ++i) {
    std::string row = "{" + std::string((i == short_row ? length - 1 : length) - 1, static_cast<char>('a' + i % 26));
    if (i == braceless_row) row[0] = ' ';
    text += row + "\n";
  }
  return text + "}end\n";
}

// The header a block gives: each of its lines as a newline, '/' and the
// line from its second character.
std::string Copied(const std::string& block) {
  std::string copied;
  size_t at = 0;
  while (at < block.size()) {
    size_t lf = block.find('\n', at);
    copied += "\n/" + block.substr(at + 1, lf - at - 1);
    at = lf + 1;
  }
  return copied;
}

std::string Header() { return IconHeader ? std::string(IconHeader->Chars(), static_cast<size_t>(IconHeader->Length())) : "<null>"; }

TEST_F(IconComments, BlocksOfTheRightShapeAreCopied) {
  std::string small = Block("Magic16Icon", 16, 48);
  std::string app = Block("MagicApIcon", 32, 80);
  struct Case {
    std::string text;
    std::string header;
  } cases[] = {
      {"mox G:\nno icons\n", "<null>"},
      {small + "rest", "<null>"},  // at the very first character a marker is not found
      {"x\n" + small, "\n" + Copied(small) + "\n"},
      {"x\n" + app, "\n" + Copied(app) + "\n\n"},
      {"x\n" + small + "y\n" + app, "\n" + Copied(small) + "\n" + "\n" + Copied(app) + "\n\n"},
      {"x\n" + Block("magic16icon", 16, 48), "\n" + Copied(Block("magic16icon", 16, 48)) + "\n"},
      {"x\n" + Block("Magic16Icon", 16, 48, 9), "<null>"},
      {"x\n" + Block("Magic16Icon", 16, 48, 0, 4), "<null>"},
      {"x\n" + Block("MagicApIcon", 32, 80, 32), "<null>"},
  };
  for (const Case& c : cases) {
    IconFromMOX(MakeStr(c.text.c_str(), 0, 0));
    EXPECT_EQ(Header(), c.header) << c.text.substr(0, 40);
  }
}

TEST_F(IconComments, TheLogGivesTheRowThatFailed) {
  IconFromMOX(MakeStr(("x\n" + Block("Magic16Icon", 16, 48, 9)).c_str(), 0, 0));
  EXPECT_EQ(Log().rfind("-- IcoFrmMOX 9,0 2 1,1 0 ", 0), 0u) << Log();
  ClearDebugChannel();
  IconFromMOX(MakeStr(("x\n" + Block("Magic16Icon", 16, 48, 0, 4)).c_str(), 0, 0));
  EXPECT_EQ(Log().rfind("-- IcoFrmMOX -4,0 2 1,1 0 ", 0), 0u) << "a missing brace gives the row negated: " << Log();
  ClearDebugChannel();
  IconFromMOX(MakeStr(("x\n" + Block("MagicApIcon", 32, 80)).c_str(), 0, 0));
  EXPECT_EQ(Log().rfind("-- IcoFrmMOX 99 ", 0), 0u) << Log();
  IconFromMOX(nullptr);
  EXPECT_EQ(Header(), "<null>");
}

}  // namespace
}  // namespace mox::testing
