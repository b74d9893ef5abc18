// Whole generated programs kept as golden texts: the grammars of examples/
// and the small grammars of tests/data/codegen/ (each "name.mox" beside its
// "name.v2", the output file as the compile writes it before any split,
// line ends read as LF), compiled through the front end with the real
// scanner generator. Each passes the checker of generated programs and
// gives the same bytes when compiled again; compiled with the tests'
// stand-in for the scanner generator, it differs only in section 4, the
// scanner package. Run with MOXC_UPDATE_GOLDEN=1 to write the goldens anew
// after a deliberate change.
#include <string>
#include <vector>

#include "grammar_lib/channels/output_markers.h"
#include "tests/codegen/whole_compile.h"
#include "tests/kit/golden_text.h"
#include "tests/tools/v2check.h"

namespace mox::testing {
namespace {

struct GoldenGrammar {
  std::string path;                    // the grammar file
  std::string golden;                  // the program's golden in tests/data/codegen/
  std::string goal;                    // the grammar's name: its goal rule
  std::vector<std::string> functions;  // the funct section's names
};

std::vector<GoldenGrammar> GoldenGrammars() {
  const std::string examples = std::string(MOXC_EXAMPLES) + "/";
  const std::string data = std::string(MOXC_TEST_DATA) + "/";
  std::vector<GoldenGrammar> grammars = {
      {examples + "calc.mox", "calc.v2", "Calc", {"putint", "putchar", "charval"}},
      {examples + "lists.mox", "lists.v2", "Lists",
       {"putint", "putchar", "charval", "member", "remark", "initbl", "addtbl", "strindex"}},
      {examples + "simplify.mox", "simplify.v2", "Simplify", {"charval"}},
  };
  struct Small {
    const char* name;  // of the grammar file and its golden
    const char* goal;
    std::vector<std::string> functions;
  };
  const Small small[] = {
      {"tokens", "Tokens", {}},
      {"calls", "Calls", {}},
      {"loops", "Loops", {}},
      {"errors", "Errors", {"report", "count", "mark"}},
      {"attributes", "Attributes", {"maketable", "maketext", "makekind"}},
      {"globals", "Globals", {}},
      {"operators", "Operators", {}},
      {"builtins", "Builtins", {}},
      {"transformer", "Transformer", {}},
      {"debugline", "Debugline", {}},
      {"traced", "Traced", {}},
      {"texts", "Texts", {}},
  };
  for (const Small& g : small) {
    grammars.push_back({data + g.name + ".mox", std::string(g.name) + ".v2", g.goal, g.functions});
  }
  return grammars;
}

// The program's three parts: before section 4, section 4 (from the scanner
// package's head line through the parser package's), and after it; all
// empty when the markers are missing.
struct Sections {
  std::string before, scanner, after;
};
Sections SplitAtScannerPackage(const std::string& program) {
  size_t from = program.find(std::string(markers::kPackageLine) + markers::kScannerPlaceholder + ";");
  size_t main = from == std::string::npos ? from : program.find(markers::kMainHeader, from);
  if (main == std::string::npos) return {};
  size_t to = main + std::string(markers::kMainHeader).size();
  return {program.substr(0, from), program.substr(from, to - from), program.substr(to)};
}

using GoldenPrograms = WholeCompileTest;

// The lines of each example's program that carry what its opening comment
// says it computes: the scanner action that takes a digit through charval
// (never the trace level, which built-in 98 would read), the arithmetic of
// the rules and what is written.
TEST_F(GoldenPrograms, TheExamplesComputeWhatTheirCommentsSay) {
  struct Example {
    const char* file;
    std::vector<std::string> lines;
  } examples[] = {
      {"calc.mox",
       {"    ok=fncharval(sv2first_); if (ok) {\n      sv2first=sv2first_.x;}~if\n",
        "    sv2digits=(sv2first)-(48);\n", "    sv2digits=(((sv2digits)*(10))+(sv2next))-(48);\n",
        "  vrtotal=vrfirst;\n", "     vrtotal=(vrtotal)+(vrplus);\n", "     vrtotal=(vrtotal)-(vrminus);\n",
        "     vrproduct=(vrproduct)*(vrtimes);\n", "     vrproduct=(vrproduct)/(vrover);\n",
        "     vrproduct=(vrproduct)%(vrrest);\n", "   atv=-(vru);\n", "  WriteI(vrv);\n  WriteLx();\n"}},
      {"lists.mox",
       {"    ok=fncharval(sv3first_); if (ok) {\n", "    sv3digits=(sv3first)-(48);\n",
        "    sv3digits=(((sv3digits)*(10))+(sv3next))-(48);\n", "  ok=(vrv)<(atmax);\n", "    vrk=(vrk)+(vrs);\n",
        "  atcount=vrk;\n", "  WriteI(vrn);\n  WriteLx();\n  WriteS(\"lists read\");\n"}},
      {"simplify.mox",
       {"    ok=fncharval(sv2first_); if (ok) {\n", "    sv2digits=(sv2first)-(48);\n",
        "   ok=treeparx(thetree,9, /* neg */ 3,t0_);\n   if (ok) ok=treeparx(thetree,0x091, /* neg */ 3,t0_);\n",
        "   att=build(/* num */ 0,inttree(vrn),", "   att=build(/* neg */ 3, null, vru,"}},
  };
  for (const Example& example : examples) {
    std::string grammar = ReadText(std::string(MOXC_EXAMPLES) + "/" + example.file);
    KitRun run = Compile(grammar, ScannerGen::kReal);
    ASSERT_TRUE(run.returned) << example.file << ": " << run.abort_message;
    for (const std::string& line : example.lines) {
      EXPECT_NE(run.output.find(line), std::string::npos) << example.file << " lacks\n" << line;
    }
    EXPECT_EQ(run.output.find(" = Debugging"), std::string::npos) << example.file;
  }
}

TEST_F(GoldenPrograms, EachGrammarGivesItsGoldenProgram) {
  for (const GoldenGrammar& g : GoldenGrammars()) {
    std::string grammar = ReadText(g.path);
    ASSERT_FALSE(grammar.empty()) << g.path;
    KitRun run = Compile(grammar, ScannerGen::kReal);
    ASSERT_TRUE(run.returned && run.result) << g.path << ": " << run.abort_message << "\n" << run.output;
    EXPECT_TRUE(MatchesGoldenText(run.output, g.golden)) << g.path;
    EXPECT_EQ(v2check::Describe(v2check::Check(run.output, {.library_functions = g.functions})), "") << g.path;
    // The goal rule is a parser rule without attributes.
    EXPECT_TRUE(Has(run.output, "**/ boolean nt" + g.goal + "();\n")) << g.path;
    KitRun again = Compile(grammar, ScannerGen::kReal);
    EXPECT_EQ(v2check::Describe(v2check::CompareCompiles(run.output, again.output)), "") << g.path;
  }
}

TEST_F(GoldenPrograms, TheStandInScannerChangesOnlySectionFour) {
  for (const GoldenGrammar& g : GoldenGrammars()) {
    std::string grammar = ReadText(g.path);
    Sections real = SplitAtScannerPackage(Compile(grammar, ScannerGen::kReal).output);
    Sections stand_in = SplitAtScannerPackage(Compile(grammar, ScannerGen::kStandIn).output);
    ASSERT_FALSE(real.scanner.empty()) << g.path;
    ASSERT_FALSE(stand_in.scanner.empty()) << g.path;
    EXPECT_EQ(real.before, stand_in.before) << g.path;
    EXPECT_EQ(v2check::Describe(v2check::CompareCompiles(real.after, stand_in.after)), "") << g.path;
    EXPECT_NE(real.scanner, stand_in.scanner) << g.path;
  }
}

}  // namespace
}  // namespace mox::testing
