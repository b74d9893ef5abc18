// v2check on a small well-formed file and on copies with one fault seeded
// each: every seeded fault is found on its line under its rule.
#include "tests/tools/v2check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/package_sample.h"

namespace mox::v2check {
namespace {

// A grammar G -> "a" X ; X(int n) -> "b" ; as the code generator lays it
// out, with x as the name of the second rule. G calls the library function
// put.
std::string Sample(const std::string& x = "X") {
  // Everything named after the second rule is built from x, so another name changes the listing,
  // prototype, companion, function and labels together and the file stays well-formed. The rule x
  // is prototype 1 and G prototype 2, so G's pair comes first and enters with 2, and x's pair
  // enters with 1. The tests below search for exact pieces of this text, so changing a blank or a
  // line break here can make a seeded case lose its place.
  return SampleHead() +
         " int glcount;\n"
         "\n"
         "//@ " + x + " \n"
         "//@ G ," + x + "\n"
         "\n"
         "package ScannXXX; import MoxLib;.\n"
         "\n"
         "package G; import ScannXXX; import MoxLib;\n"
         "\n"
         "/**1**/ boolean nt" + x + "(int atn);\n"
         "/**2**/ boolean ntG();\n"
         "\n"
         "boolean G_err(int errnx) {\n"
         " boolean ok=true; if (errnx==0) return true;\n"
         " BeginErrorLine(); switch(errnx) {\n"
         " case 1: WriteS(\"no \\\"b\\\" after a\"); break;\n"
         " case 0: break;}~switch\n"
         " Abortit(SyntaxErrLine);\n"
         " return true;}~G_err\n"
         "\n"
         "boolean ntG() { boolean ok=true;\n"
         " int errnx=0;\n"
         " EnterEx(2); if (Debugging>0) {sWriteS(\"+G\"); sWriteLn();}~if\n"
         " while (true) {\n"
         "  MOXline = 2;  ok=MatchToken(30); /* \"a\" */ if (!ok) if (G_err(errnx)) break;\n"
         "  ok=nt" + x + "(glcount);\n"
         "  if (!ok) if (G_err(errnx)) break;\n"
         "  ok=fnput(glcount);\n"
         "  break;}~while /* seq */\n"
         " if (!ok) if (G_err(errnx)) {}\n"
         " if (Debugging>0) {\n"
         "  sWriteS(\"-G\");\n"
         "  if (!ok) sWriteS(\"  ----\");\n"
         "  ShoBool(ok); sWriteLn();}~if\n"
         "EnterEx(-2); return ok;}~ntG\n"
         "\n"
         "boolean " + x + "_err(int atn,int errnx) {\n"
         " boolean ok=true; if (errnx==0) return true;\n"
         " BeginErrorLine(); switch(errnx) {\n"
         " case 0: break;}~switch\n"
         " Abortit(SyntaxErrLine);\n"
         " return true;}~" + x + "_err\n"
         "\n"
         "boolean nt" + x + "(int atn) { boolean ok=true;\n"
         " int errnx=0;\n"
         " EnterEx(1); if (Debugging>0) {sWriteS(\"+" + x + "\");\n"
         "     ShoInt(atn); sWriteLn();}~if\n"
         " push(errnx); errnx=0; push(Taken); Taken=0;\n"
         " if (Debugging>0) sWriteC('\\''); while (true) {\t// alternation..\n"
         "  ok=MatchToken(33); /* \"b\" */ if (ok) break;  ok=" + x + "_err(atn,errnx); errnx=0;\n"
         "  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');\n"
         "  ok=false; break;}~while /* alt */\n"
         " Taken=Taken+pop(); errnx=pop();\n"
         " if (!ok) if (" + x + "_err(atn,errnx)) {}\n"
         " if (Debugging>0) {\n"
         "  sWriteS(\"-" + x + "\");\n"
         "  if (!ok) sWriteS(\"  ----\");\n"
         "  ShoBool(ok); sWriteLn();}~if\n"
         "EnterEx(-1); return ok;}~nt" + x + "\n"
         ".\n";
}

// The sample calls fnput, and the option lists names without "fn". Without this entry the
// well-formed sample itself gets a fault under the rule "declared".
Options WithPut() { return {.library_functions = {"put"}}; }

// Counts the line ends before the offset. A line end itself belongs to the line it closes, and an
// offset equal to the text's size is allowed.
int32_t LineAt(const std::string& text, size_t offset) {
  return static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) + 1;
}

// The seeded cases rest on this one: a fault found in a changed copy shows something only if the
// unchanged sample has none.
TEST(V2Check, AcceptsAWellFormedFile) {
  std::vector<Fault> faults = Check(Sample(), WithPut());
  EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// One fault seeded by replacing the first `find` with `put`; the checker
// reports `rule` on the line of the change, or on the line of `where` in the
// changed text.
struct Seeded {
  // Names the case in the test's output; the checker never sees it.
  const char* what;
  // Must occur in the text. Only its first occurrence is replaced, so it has to be long enough to
  // pick the intended place.
  std::string find;
  std::string put;
  const char* rule;
  // Needed when the checker reports a line other than the changed one. It is searched in the
  // changed text, so it may contain what the change put there.
  std::string where = {};
};

// googletest finds this by its argument's type and prints the label rather than the raw bytes of
// the struct. It must stay in the namespace of Seeded.
void PrintTo(const Seeded& s, std::ostream* os) { *os << s.what; }

class SeededFault : public ::testing::TestWithParam<Seeded> {};

// Seeds the fault into the text and expects it found.
void ExpectFound(std::string text, const Seeded& s, const Options& options = WithPut()) {
  // The offset stays right after the replacement, since only text from there on moves.
  size_t at = text.find(s.find);
  ASSERT_NE(at, std::string::npos) << s.find;
  text.replace(at, s.find.size(), s.put);
  std::vector<Fault> faults = Check(text, options);
  // Here the offset is looked up again, in the changed text, because the expected line can lie
  // before or after the change.
  if (!s.where.empty()) at = text.find(s.where);
  ASSERT_NE(at, std::string::npos) << s.where;
  const std::string& mark = s.where.empty() ? s.find : s.where;
  int32_t line = LineAt(text, at + mark.find_first_not_of('\n'));
  // One change may cause further faults, for instance in the checks across sections. This asks
  // only that the expected one is among them.
  bool found = std::any_of(faults.begin(), faults.end(),
                           [&](const Fault& f) { return f.rule == s.rule && f.line == line; });
  EXPECT_TRUE(found) << s.what << ": want [" << s.rule << "] on line " << line << ", got\n" << Describe(faults);
}

TEST_P(SeededFault, IsFoundOnItsLineUnderItsRule) { ExpectFound(Sample(), GetParam()); }

// A new row needs a `find` that occurs in Sample(), and a `where` if the fault shows up elsewhere.
// Taking ",X" from G's listing line, for example, changes the listing, but the fault belongs to
// the line that calls ntX. With the two prototypes swapped, X is due first and the fault falls on
// the start of G's pair. Moving the name line leaves 59 blanks before the quote where 60 are
// required, which ends the check in the header.
INSTANTIATE_TEST_SUITE_P(
    Faults, SeededFault,
    ::testing::Values(
        Seeded{"a missing }~if", "sWriteLn();}~if\n while", "sWriteLn();\n while", rule::kBraces},
        Seeded{"a closing label of another block", "break;}~while /* seq */", "break;}~if /* seq */", rule::kBraces},
        Seeded{"a plain } closing a block with statements", "ShoBool(ok); sWriteLn();}~if\nEnterEx(-2)",
               "ShoBool(ok); sWriteLn();}\nEnterEx(-2)", rule::kBraces},
        Seeded{"a duplicate prototype", "/**2**/ boolean ntG();\n", "/**2**/ boolean ntG();\n/**3**/ boolean ntG();\n",
               rule::kNames, "/**3**/"},
        Seeded{"a gap in the prototype numbers", "/**2**/", "/**3**/", rule::kPrototypes},
        Seeded{"a prototype not at a line start", "\n/**2**/", "\n /**2**/", rule::kPrototypes},
        Seeded{"a companion call one argument short", "ok=X_err(atn,errnx)", "ok=X_err(errnx)", rule::kArguments},
        Seeded{"a call with an argument too many", "ok=ntX(glcount)", "ok=ntX(glcount,glcount)", rule::kArguments},
        Seeded{"another pair's companion", "if (!ok) if (G_err(errnx)) {}", "if (!ok) if (X_err(0,errnx)) {}",
               rule::kCalls},
        Seeded{"a stray */", "/* \"b\" */", "/* \"b*/\" */", rule::kLiterals},
        Seeded{"a comment not closed on its line", "/* seq */", "/* seq", rule::kLiterals},
        Seeded{"a string not closed on its line", "sWriteS(\"+G\")", "sWriteS(\"+G)", rule::kLiterals},
        Seeded{"a character literal not closed", "sWriteC('|')", "sWriteC('|)", rule::kLiterals},
        Seeded{"a call absent from the call tree", "//@ G ,X\n", "//@ G \n", rule::kCallTree, "ok=ntX(glcount);"},
        Seeded{"a call-tree line naming no call", "//@ X \n", "//@ X ,G\n", rule::kCallTree},
        Seeded{"a callee listed twice", "//@ G ,X\n", "//@ G ,X,X\n", rule::kCallTree},
        Seeded{"an undeclared variable", "ok=ntX(glcount)", "ok=ntX(glcnt)", rule::kDeclared},
        Seeded{"thetree in a parser function", "ok=ntX(glcount)", "ok=ntX(thetree)", rule::kDeclared},
        Seeded{"a library function outside the funct section", "ok=fnput(", "ok=fnpot(", rule::kDeclared},
        Seeded{"a local used before its declaration", " int errnx=0;\n EnterEx(2);",
               " errnx=0;\n EnterEx(2);", rule::kDeclared},
        Seeded{"a source-line marker in a companion", " case 1: WriteS(", " case 1: MOXline = 3;  WriteS(",
               rule::kLineMarkers},
        Seeded{"arms out of order", " case 1: WriteS(", " case 2: WriteS(", rule::kPairs},
        Seeded{"a second switch", " case 1: WriteS(", " case 1: if (ok) switch(errnx) {}~switch WriteS(",
               rule::kPairs},
        Seeded{"a wrong exit number", "EnterEx(-2)", "EnterEx(-1)", rule::kPairs},
        Seeded{"a head unlike its prototype", "boolean ntX(int atn) {", "boolean ntX(int atm) {", rule::kPairs},
        Seeded{"text after the closing dot", "}~ntX\n.\n", "}~ntX\n.\nx\n", rule::kPairs, "\nx\n"},
        Seeded{"pairs in prototype order", "/**1**/ boolean ntX(int atn);\n/**2**/ boolean ntG();",
               "/**1**/ boolean ntG();\n/**2**/ boolean ntX(int atn);", rule::kPairs, "boolean G_err"},
        Seeded{"a header line changed", "import System; import TreesLib;", "import System;  import TreesLib;",
               rule::kHeader},
        Seeded{"the name line moved", "\n    ", "\n   ", rule::kHeader},
        Seeded{"a global's line malformed", " int glcount;", " int count;", rule::kGlobals},
        Seeded{"a global's first value not a number", " int glcount;", " int glcount = -x;", rule::kGlobals},
        Seeded{"no scanner package", "package ScannXXX;", "package Scanner;", rule::kMarkers},
        Seeded{"the parser package named otherwise", "package G; import", "package H; import", rule::kMarkers},
        Seeded{"a splitter marker before the first pair", "package ScannXXX; import MoxLib;.",
               "package ScannXXX; import MoxLib; BeginErrorLine(); switch.", rule::kMarkers}));

// Faults of a generator slip seeded into programs the compiler generated
// (the goldens of tests/data/codegen): each is found on its line.
struct GoldenSeeded {
  // A file name below the directory MOXC_TEST_DATA.
  const char* golden;
  Seeded fault;
};

void PrintTo(const GoldenSeeded& s, std::ostream* os) { *os << s.golden << ": " << s.fault.what; }

// Uses the same seeding as SeededFault, but on programs stored as files.
class GoldenFault : public ::testing::TestWithParam<GoldenSeeded> {};

std::string ReadText(const std::string& path) {
  // Binary mode keeps the line ends as stored, which matters because the checker compares bytes
  // and offsets. A file that cannot be opened gives an empty text, and that has a fault of its
  // own, so the assertion that the golden passes fails.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The functions the example goldens call by name, as their funct sections
// declare them.
Options WithExampleFunctions() {
  // One list serves all the goldens; a name that a particular golden does not call has no effect
  // on it.
  return {.library_functions = {"put", "charval", "remark", "initbl", "addtbl", "strindex"}};
}

TEST_P(GoldenFault, IsFoundOnItsLineUnderItsRule) {
  std::string text = ReadText(std::string(MOXC_TEST_DATA) + "/" + GetParam().golden);
  // Stops the case when the golden already has a fault, since that could be mistaken for the
  // seeded one.
  ASSERT_EQ(Describe(Check(text, WithExampleFunctions())), "") << "the golden itself passes";
  ExpectFound(text, GetParam().fault, WithExampleFunctions());
}

// The rows rely on statements that occur word for word in the goldens, so regenerating a golden
// may call for new `find` texts. The last row's number is 4294967296 + 4: cut to 32 bits it would
// be 4, just the number due there, so the row fails if the checker lets the value wrap.
INSTANTIATE_TEST_SUITE_P(
    Faults, GoldenFault,
    ::testing::Values(
        GoldenSeeded{"builtins.v2", {"a call's closing parenthesis dropped", "ok=fnhexnum(vrn,4);", "ok=fnhexnum(vrn,4;",
                                     rule::kStatements}},
        GoldenSeeded{"calc.v2", {"an argument's parenthesis doubled", "ok=ntSum(vrv_);", "ok=ntSum((vrv_);",
                                 rule::kStatements}},
        GoldenSeeded{"calc.v2", {"a dropped \";\"", "ok=ntSum(vrv_); if (ok)", "ok=ntSum(vrv_) if (ok)",
                                 rule::kStatements}},
        GoldenSeeded{"calc.v2", {"an if's closing parenthesis dropped", "ok=ntSum(vrv_); if (ok) {",
                                 "ok=ntSum(vrv_); if (ok {", rule::kStatements}},
        GoldenSeeded{"calc.v2", {"a value for a holder parameter", "ok=ntSum(vrv_);", "ok=ntSum(vrv);",
                                 rule::kArguments}},
        GoldenSeeded{"lists.v2", {"a holder for a value parameter", "ok=ntEntry(gllimit,vrs_,tv1_);",
                                  "ok=ntEntry(vrs_,vrs_,tv1_);", rule::kArguments}},
        GoldenSeeded{"lists.v2", {"null for a value parameter", "ok=ntEntry(gllimit,vrs_,tv1_);",
                                  "ok=ntEntry(null,vrs_,tv1_);", rule::kArguments}},
        GoldenSeeded{"calc.v2", {"a name declared twice", " int vrv=0; final _int_ vrv_;", " int vrv=0; final _int_ vrv;",
                                 rule::kDeclared}},
        GoldenSeeded{"calc.v2", {"a prototype number beyond int", "/**4**/ boolean ntLine();",
                                 "/**4294967300**/ boolean ntLine();", rule::kPrototypes}}));

// The scanner package, in both forms of dispatch, passes as it stands.
TEST(V2Check, AcceptsAWellFormedScannerPackage) {
  // Both forms are run with default options, so the package samples must not need a library
  // function.
  for (Dispatch dispatch : {Dispatch::kInline, Dispatch::kFunctions}) {
    std::vector<Fault> faults = Check(PackageSample(dispatch));
    EXPECT_TRUE(faults.empty()) << Describe(faults);
  }
}

// A fault seeded into the scanner package, or into a call of it.
struct PackageSeeded {
  // Selects which of the two sample texts the fault is seeded into; the `find` text has to occur
  // in that one.
  Dispatch dispatch;
  Seeded fault;
};

void PrintTo(const PackageSeeded& s, std::ostream* os) { *os << s.fault.what; }

class PackageFault : public ::testing::TestWithParam<PackageSeeded> {};

TEST_P(PackageFault, IsFoundOnItsLineUnderItsRule) {
  // ExpectFound falls back on its default options here, which allow "put" besides what the package
  // sample needs.
  ExpectFound(PackageSample(GetParam().dispatch), GetParam().fault);
}

constexpr Dispatch kInline = Dispatch::kInline;
constexpr Dispatch kFunctions = Dispatch::kFunctions;

// Many rows need a `where`, because a fault in a table or a prototype is reported at the place
// that no longer fits, not at the change. Renumbering "case 3" to "case 4", for example, is
// expected on the line of the cell "3*_+1", whose action code has lost its case. Some rows probe
// limits: CHR(256) is one past the largest byte value, 255, and case 99999999999 does not fit in
// an int32_t, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Faults, PackageFault,
    ::testing::Values(
        PackageSeeded{kInline, {"an undeclared name in Getoken", "EchoCh(LastCharacter)", "EchoChar(LastCharacter)",
                                rule::kDeclared}},
        PackageSeeded{kFunctions, {"a brace missing in an ActSet function", "break;}~switch}~ActSet0",
                                   "break;}~ActSet0", rule::kBraces, "private void ActSet0"}},
        PackageSeeded{kInline, {"an unclosed literal in a MachTok function", "sWriteS(\"=Num\")", "sWriteS(\"=Num)",
                                rule::kLiterals}},
        PackageSeeded{kInline, {"a MachTok call one argument short", "ok=MachTok2(vrx_)", "ok=MachTok2()",
                                rule::kArguments}},
        PackageSeeded{kFunctions, {"an ActSet call with an argument too many", "ActSet0(ix);", "ActSet0(ix,cx);",
                                   rule::kArguments, "   ActSet0(ix,cx);"}},
        PackageSeeded{kInline, {"Getoken called with an argument", " Getoken();\n", " Getoken(1);\n",
                                rule::kArguments}},
        PackageSeeded{kInline, {"a matcher the package lacks", "ok=MachTok2(vrx_)", "ok=MachTok3(vrx_)",
                                rule::kDeclared}},
        PackageSeeded{kInline, {"a private field of the package used by the parser", "vrx=vrx_.x;", "vrx=sv2v;",
                                rule::kDeclared}},
        PackageSeeded{kInline, {"a local declared under another name", "static int[5] ResWords;",
                                "static int[5] ResWordz;", rule::kDeclared, "ResWordList=ResWords;"}},
        PackageSeeded{kInline, {"a token attribute without its field", " private int sa2v;\n", "", rule::kDeclared,
                                "NexToken=2; sa2v=sv2v;"}},
        PackageSeeded{kInline, {"a function called before its prototype",
                                "private void Getoken();  private boolean InitzScanner();",
                                "private boolean InitzScanner();", rule::kDeclared, " void GoGetIt()"}},
        PackageSeeded{kInline, {"a private prototype without a body", "private boolean InitzScanner();\n",
                                "private boolean InitzScanner();  private void Restart();\n", rule::kPackage,
                                "private void Getoken();"}},
        PackageSeeded{kInline, {"a body unlike its prototype", "private void Getoken() {int ix",
                                "private void Getoken(int n) {int ix", rule::kPackage}},
        PackageSeeded{kInline, {"a field declared twice", " int errnx;\n", " int errnx; int sa2v;\n",
                                rule::kPackage}},
        PackageSeeded{kInline, {"no class GoToken", "class GoToken extends", "class GoTaken extends",
                                rule::kPackage, "package ScannXXX;"}},
        PackageSeeded{kInline, {"a class of no run-time base", "extends _Getoken_", "extends Getoken_",
                                rule::kDeclared}},
        PackageSeeded{kInline, {"a method closed by another label", "{return InitzScanner();}",
                                "{return InitzScanner();}~if", rule::kBraces}},
        PackageSeeded{kInline, {"a plain } closing a block opened lines before", "sWriteI(ix&0xFFF);}~if",
                                "sWriteI(ix&0xFFF);}", rule::kBraces}},
        PackageSeeded{kInline, {"an unclosed comment in a table", "/*8=1,0*/", "/*8=1,0", rule::kLiterals}},
        PackageSeeded{kInline, {"charClass a cell short", "0, 0};\n\nprivate final int[] StateTable", "0};\n\n"
                                "private final int[] StateTable", rule::kTables, "private final int[] charClass"}},
        PackageSeeded{kInline, {"a class beyond the state table's", "{\n  4,", "{\n  6,", rule::kTables, "\n  6,"}},
        PackageSeeded{kInline, {"an EquivTbls cell of no character", "CHR(255)", "CHR(256)", rule::kTables}},
        PackageSeeded{kInline, {"a StateTable cell to a row not there", "3*_+1,", "3*_+2,", rule::kTables}},
        PackageSeeded{kInline, {"a StateTable row a cell short", "3*_+0, 0, 0, 0, 0};", "3*_+0, 0, 0, 0};",
                                rule::kTables, "private final int[] StateTable"}},
        PackageSeeded{kInline, {"a StateTable without its shape", "{\t// (s2,c6/8)", "{", rule::kTables}},
        PackageSeeded{kInline, {"Getoken's row width unlike the table's", "CurrentState*8+cx",
                                "CurrentState*16+cx", rule::kTables}},
        PackageSeeded{kInline, {"an action code without its case", "  case 3:while", "  case 4:while",
                                rule::kTables, "3*_+1"}},
        PackageSeeded{kFunctions, {"an action code without its case in ActSet0", "  case 3:while", "  case 4:while",
                                   rule::kTables, "3*_+1"}},
        PackageSeeded{kFunctions, {"an ActSet function Getoken does not call", "  case 0:\n   ActSet0(ix);",
                                   "  case 1:\n   ActSet0(ix);", rule::kTables, "2*_+0"}},
        PackageSeeded{kInline, {"a reserved word without its cells", "static int[5] ResWords;",
                                "static int[2] ResWords;", rule::kTables}},
        PackageSeeded{kInline, {"a reserved word not registered", " AddResWord(114,1,\"if\");\n", "", rule::kTables,
                                "static int[5] ResWords;"}},
        PackageSeeded{kInline, {"a case number beyond int", "  case 1:while", "  case 99999999999:while",
                                rule::kTables, "1*_+0"}},
        PackageSeeded{kInline, {"text after the package's closing dot", "}~MachTok2\n.\n", "}~MachTok2\n.\nx\n",
                                rule::kPackage, "\nx\n"}}));

// A fault of the package names the function it stands in, or the package
// name the parser side misuses.
TEST(V2Check, PackageFaultsNameTheirFunction) {
  // Each row replaces the first `find` with `put` in the inline form of the package sample.
  struct Row {
    const char* find;
    const char* put;
    const char* fault;  // the fault's text after its line number
  } rows[] = {
      {"EchoCh(LastCharacter)", "EchoChar(LastCharacter)",
       "[declared] \"EchoChar\" is used in Getoken but not declared"},
      {"ok=MachTok2(vrx_)", "ok=MachTok2()", "[arguments] \"MachTok2\" called with 0 arguments, declared with 1"},
      {"vrx=vrx_.x;", "vrx=sv2v;", "[declared] \"sv2v\" is private to the scanner package"},
  };
  for (const Row& row : rows) {
    std::string text = PackageSample(Dispatch::kInline);
    size_t at = text.find(row.find);
    ASSERT_NE(at, std::string::npos) << row.find;
    text.replace(at, std::string(row.find).size(), row.put);
    // Compares the whole report, so the change must cause exactly one fault with exactly this
    // wording, on the changed line. ExpectFound is looser: it accepts further faults and ignores
    // the detail.
    EXPECT_EQ(Describe(Check(text)), "line " + std::to_string(LineAt(text, at)) + " " + row.fault + "\n");
  }
}

// "g" beside "G": the splitter matches names exactly, so the two are two
// names; a marker in another case is no marker.
TEST(V2Check, NamesDifferingOnlyInCaseAreTwoNames) {
  // With x as "g" the file has two rules whose names differ only in case, and no check may take
  // one for the other.
  EXPECT_EQ(Describe(Check(Sample("g"), WithPut())), "");
  std::string text = Sample("g");
  size_t end = text.find("}~ntg\n");
  ASSERT_NE(end, std::string::npos);
  // Replaces five characters and leaves the line end in place. The text then has "}~ntG" twice,
  // and the first is G's own because G's pair comes first, so G is still found. For "g" no end
  // marker is left, and the search for it has to fail.
  text.replace(end, 5, "}~ntG");
  EXPECT_NE(Describe(Check(text, WithPut())).find("[markers] the search for the end of \"g\""), std::string::npos)
      << Describe(Check(text, WithPut()));
}

// A file cut short after any line, or within one, is refused.
TEST(V2Check, EveryCutIsRefused) {
  for (const std::string& text : {Sample(), PackageSample(Dispatch::kInline), PackageSample(Dispatch::kFunctions)}) {
    // The condition stops before the last line end, since a cut after it would be the whole file,
    // which passes. For "ab\ncd\n" only the end at offset 2 is used. A cut after the header's
    // closing "." also ends in "." and a line end, so it passes the test of the file's ending and
    // has to be refused for its missing listing.
    for (size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1)) {
      EXPECT_FALSE(Check(text.substr(0, end + 1), WithPut()).empty()) << "cut after offset " << end;
      // Half of a line end's offset mostly falls inside some line, which gives cuts within lines
      // over the first half of the text.
      EXPECT_FALSE(Check(text.substr(0, end / 2), WithPut()).empty()) << "cut at offset " << end / 2;
    }
  }
}

TEST(V2Check, TwoCompilesDifferOnTheirFirstDifferentLine) {
  std::string second = Sample();
  second.replace(second.find("20261227"), 8, "20261228");
  EXPECT_TRUE(CompareCompiles(Sample(), Sample()).empty());
  std::vector<Fault> faults = CompareCompiles(Sample(), second);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].line, 1);
  EXPECT_EQ(faults[0].rule, rule::kSameBytes);
  // Here the first text is a complete beginning of the second. The difference lies at the first
  // text's end, and since that text closes with a line end, the reported line is the one after its
  // last.
  EXPECT_EQ(CompareCompiles(Sample(), Sample() + "x").at(0).line, LineAt(Sample(), Sample().size()));
}

TEST(V2Check, DescribeNamesTheLineAndTheRule) {
  EXPECT_EQ(Describe({{12, rule::kBraces, "x"}, {3, rule::kNames, "y"}}), "line 12 [braces] x\nline 3 [names] y\n");
}

// The command: the faults on standard output, the exit status.
class V2CheckCommand : public ::testing::Test {
 protected:
  // The stream is a temporary, destroyed at the end of its statement, so the file is written and
  // closed before a command reads it. A fixed name under the temporary directory means that a
  // later run overwrites the file.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "v2check_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Appends to `out` and never clears it, so a test clears it between runs whose output it looks
  // at. Standard error is merged in, which puts usage and read errors in the same string as the
  // faults. The result is the exit status, or -1 if the command could not be started or did not
  // end by itself.
  static int Run(const std::string& args, std::string& out) {
    std::string command = std::string(V2CHECK_PROGRAM) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // pclose waits for the command and returns a wait status, not the exit status; WEXITSTATUS has
    // a meaning only when WIFEXITED holds.
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(V2CheckCommand, ExitStatusAndReport) {
  std::string good = Write("good.v2", Sample());
  // Well-formed in itself: it is "bad" only as a second compile, because its bytes differ from
  // those of the first file.
  std::string bad = Write("bad.v2", Sample("g"));
  std::string out;
  // A file without faults gives status 0 and prints nothing.
  EXPECT_EQ(Run("--funct put " + good, out), 0) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(Run(good, out), 1) << "put is no library function without --funct";
  EXPECT_NE(out.find("[declared] \"fnput\""), std::string::npos) << out;
  out.clear();
  // The first file passes the check, so status 1 comes from the comparison alone.
  EXPECT_EQ(Run("--funct put " + good + " " + bad, out), 1);
  EXPECT_NE(out.find("[same-bytes]"), std::string::npos) << out;
  out.clear();
  // Status 2 sets a file that cannot be read, and a call without a file, apart from a file with
  // faults, which gives 1.
  EXPECT_EQ(Run(good + ".missing", out), 2);
  EXPECT_EQ(Run("", out), 2);
}

}  // namespace
}  // namespace mox::v2check
