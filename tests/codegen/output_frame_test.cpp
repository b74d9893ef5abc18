// The frame of the generated file: the header on the virtual clock with the
// back-end number of the grammar's name, the globals' lines after it, and
// the closing "." with the check of the goal rule's name.
#include <string>
#include <vector>

#include "compiler/codegen/text/output_frame.h"
#include "compiler/kit/generator_defaults.h"
#include "grammar_lib/channels/output_markers.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/kit/golden_text.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

using codegen::ntdolibrary;
using codegen::ntglobalname;
using codegen::ntstartoutput;

// Compiles just the header. No test here may depend on the day it runs, because the date is part
// of the first line.
class OutputFrame : public CodegenTest {
 protected:
  // The header of a grammar of the name, compiled on the day given.
  KitRun Header(const std::string& name, const host::LocalTime& day = {2025, 1, 2, 4, 10, 20, 30, 0}) {
    // The clock has to be set before the Run, since the header reads the date while it is being
    // written. The first three numbers give 20250102.
    host::UseVirtualClock(day);
    return Run([&] { return ntstartoutput(StringId(name)); });
  }
};

// Splits at line ends and keeps what follows the last one, even if it is empty: "a\nb" gives two
// lines and "a\n" gives "a" and an empty one. Ten line ends therefore make the eleven lines the
// tests expect.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  lines.push_back(text.substr(at));
  return lines;
}

TEST_F(OutputFrame, TheHeaderOfAGrammarNotRegistered) {
  KitRun run = Header("foo");
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(MatchesGoldenText(run.output, "header_foo.v2"));
  std::vector<std::string> lines = Lines(run.output);
  // The indexing below needs this count, so a shorter header ends the test here with its text
  // shown.
  ASSERT_EQ(lines.size(), 11u) << run.output;
  EXPECT_EQ(lines[0], "/* foo.v2 (comp'd by MOX2V2m14 on 20250102) */  package \"\";");
  EXPECT_EQ(lines[1], std::string(60, ' ') + "\"foo\"");
  EXPECT_EQ(lines[3], " import ScannXXX; import foo;");
  EXPECT_EQ(lines[9], " DoMOXmain(9);}~main");
  EXPECT_EQ(lines[10], ".") << "the closing line has no line end of its own";
  // The splitter finds the name line and the imports by its markers.
  size_t name_line = run.output.find(markers::kNameLine);
  // A marker that is not found gives npos, the largest size, so the upper bound fails for a
  // missing marker as well as for one too far down.
  EXPECT_LT(name_line, 332u);
  // The quoted name starts eight bytes after the start of the marker.
  EXPECT_EQ(run.output.substr(name_line + 8, 5), "\"foo\"");
  size_t imports = run.output.find(markers::kScannerImport);
  EXPECT_GE(imports, 8u);
  EXPECT_LE(imports, 1007u);
  EXPECT_EQ(run.nt_depth, 0);
}

// The list holds a number and a name on each line, so "Other" gets 6 from it. The first two names
// of the table are not in the list and still get 1 and 3, and a name found nowhere gets 9.
TEST_F(OutputFrame, TheBackEndNumberFollowsTheName) {
  SetReg("MOXnames", "5 mylang\n6 Other\n7 last");
  struct Row {
    const char* name;
    const char* driver;
  };
  for (const Row& row : {Row{"MOX2V2m14", " DoMOXmain(1);}~main"}, Row{"V2Cx", " DoMOXmain(3);}~main"},
                         Row{"Other", " DoMOXmain(6);}~main"}, Row{"bar", " DoMOXmain(9);}~main"}}) {
    KitRun run = Header(row.name);
    ASSERT_TRUE(run.returned) << row.name << ": " << run.abort_message;
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 11u) << run.output;
    EXPECT_EQ(lines[9], row.driver) << row.name;
    // The name also goes into the call of the goal rule, with "nt" put before it.
    EXPECT_EQ(lines[5], "class theMOX extends _Moxgem_ {boolean MOXmain() {return nt" + std::string(row.name) + "();}};");
  }
}

// Month and day have two digits each on this day; the day used by the other headers, 20250102,
// covers the padding with zeros.
TEST_F(OutputFrame, TheDateHasEightDigits) {
  KitRun run = Header("foo", {2009, 12, 31, 4, 23, 59, 59, 0});
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(Lines(run.output)[0], "/* foo.v2 (comp'd by MOX2V2m14 on 20091231) */  package \"\";");
}

// The opening is written before the name is looked up, so it stays in the output. The failure is a
// plain false, not an abort.
TEST_F(OutputFrame, ANameWithoutTextStopsAfterTheCommentsOpening) {
  KitRun run = Run([] { return ntstartoutput(31); });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_FALSE(run.result);
  EXPECT_EQ(run.output, "/* ");
}

TEST_F(OutputFrame, GlobalsFollowTheClosingLineEachOnALineOfItsOwn) {
  KitRun run = Run([] {
    // The column is 0, where NewLine with a non-negative indent would write nothing. Each global
    // must still start with a line end and one blank, or the first would stick to the closing ".".
    SetLayout({0, -1, 0, 0, 0, 0});
    return ntstartoutput(StringId("foo")) && ntglobalname(StringId("a"), ReadTree("ty[1]"), nullptr) &&
           ntglobalname(StringId("b"), ReadTree("ty[4]"), nullptr);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_TRUE(run.output.ends_with("~main\n.\n int gla;\n settt glb;")) << run.output;
}

// A constant's value is written as the field's first value, so the program
// starts with it.
TEST_F(OutputFrame, AGlobalNeedsATypeAndANameWithText) {
  // A type that cannot be written fails before any output, while a missing name is noticed after
  // the type and "gl" are out. The constant is written in the form of its type: 100 for type 1,
  // but "true" for 1 of type 2.
  struct Row {
    const char* type;
    bool named;
    int32_t constant;  // the value leaf's number; 0 for none
    bool ok;
    const char* written;
  };
  for (const Row& row : {Row{"ty[2]", true, 0, true, "\n boolean glc;"}, Row{"tf[1]", true, 0, false, ""},
                         Row{"ty[1]", false, 0, false, "\n int gl"}, Row{"ty[1]", true, 100, true, "\n int glc = 100;"},
                         Row{"ty[2]", true, 1, true, "\n boolean glc = true;"}}) {
    KitRun run = Run([&] {
      SetLayout({0, -1, 0, 0, 0, 0});
      return ntglobalname(row.named ? StringId("c") : 31, ReadTree(row.type),
                          row.constant != 0 ? fnmakeinttree(row.constant) : nullptr);
    });
    ASSERT_TRUE(run.returned) << row.type << ": " << run.abort_message;
    EXPECT_EQ(run.result, row.ok) << row.type;
    EXPECT_EQ(run.output, row.written) << row.type;
  }
}

TEST_F(OutputFrame, TheLibraryHookWritesNothing) {
  KitRun run = Run([] {
    // The trace is needed because empty output alone would not show that the hook had run; its
    // entry and exit lines do.
    Debugging = 1;
    bool ok = ntdolibrary(nullptr);
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.debug.find("+dolibrary"), std::string::npos) << run.debug;
  EXPECT_NE(run.debug.find("-dolibrary"), std::string::npos) << run.debug;
}

// Equal names end the file with "." and a line end and the call answers true. Different names do
// not give false but end the compile, with the message as the last text of the output and again in
// the debug log.
TEST_F(OutputFrame, TheClosingLineChecksTheGoalsName) {
  KitRun same = Run([] { return DefaultFinishOutput(StringId("foo"), StringId("foo")); });
  ASSERT_TRUE(same.returned) << same.abort_message;
  EXPECT_TRUE(same.result);
  EXPECT_EQ(same.output, ".\n");

  KitRun other = Run([] {
    SetLayout({0, -1, 0, 0, 0, 0});
    return ntstartoutput(StringId("foo")) && DefaultFinishOutput(StringId("foo"), StringId("bar"));
  });
  EXPECT_FALSE(other.returned);
  EXPECT_EQ(other.abort_message, "Goal name mismatch");
  EXPECT_TRUE(other.output.ends_with(".\n\nGoal name mismatch")) << other.output;
  EXPECT_NE(other.debug.find("====>> Goal name mismatch"), std::string::npos) << other.debug;
}

}  // namespace
}  // namespace mox::testing
