// Grammars of token rules compiled in the test's process, from their
// scanner-section text by the real front end or from a definition list
// written by hand, and the real scanner generator; their written tables run
// as the generated scanner runs them, and the tokens compared with those of
// the reference scanner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/frontend/goal.h"
#include "compiler/frontend/goal_stages.h"
#include "compiler/scanner_gen/scanner_driver.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/compile/status_hook.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/io_channels.h"
#include "tests/frontend/goal_harness.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"
#include "tests/scanner_gen/rule_lists.h"
#include "tests/scanner_gen/scan_oracle.h"
#include "tests/scanner_gen/table_simulator.h"

namespace mox::testing {

using Tokens = std::vector<std::pair<int32_t, int32_t>>;

struct TokenRule {
  int32_t code;
  const char* name;
  RxRef rule;
};

// The ignore rule of a grammar: " " and "", " " alone, or none.
enum class Ignored { kBlankAndNul, kBlank, kNothing };

// A grammar of token rules (their codes 2, 3, ... in order, as the front
// end numbers them) with its ignore rule.
struct TokenGrammar {
  std::vector<TokenRule> tokens;
  Ignored ignored = Ignored::kBlankAndNul;

  bool Blank() const { return ignored != Ignored::kNothing; }
  bool Nul() const { return ignored == Ignored::kBlankAndNul; }
  // The definition list written by hand, every group in states of its own.
  std::string List() const {
    RuleList list;
    if (Blank()) list.Ignore("{32}");
    if (Nul()) list.Ignore("{0}");
    for (const TokenRule& t : tokens) list.Token(t.code, t.name, *t.rule);
    return list.Text();
  }
  // The grammar's scanner section.
  std::string Section() const {
    std::string text = "scanner\n";
    if (Blank()) text += Nul() ? "ignore -> ' ' -> '' ;\n" : "ignore -> ' ' ;\n";
    for (const TokenRule& t : tokens) text += std::string(t.name) + " -> " + RxSection(*t.rule, true) + " ;\n";
    return text;
  }
  // A whole grammar: the section and a parser rule on the first token.
  std::string Grammar() const {
    return "mox G:\n" + Section() + "parser\nG -> " + tokens.front().name + " ;\nend G.\n";
  }
  ScanOracle Oracle() const {
    ScanOracle oracle;
    if (Blank()) oracle.Ignore(' ');
    if (Nul()) oracle.Ignore('\0');
    for (const TokenRule& t : tokens) oracle.Token(t.code, *t.rule);
    return oracle;
  }
  std::string Text() const { return Section(); }
};

inline RxRef Word(const std::string& w) {
  RxRef r = Char(w[0]);
  for (size_t i = 1; i < w.size(); ++i) r = Cat(r, Char(w[i]));
  return r;
}

// Every subject over the letters ("a" and "b" unless given) of up to
// `longest` characters (six unless given), shortest first.
inline std::vector<std::string> Subjects(const std::string& letters = "ab", size_t longest = 6) {
  std::vector<std::string> out = {""};
  for (size_t from = 0, length = 1; length <= longest; ++length) {
    size_t to = out.size();
    for (size_t i = from; i < to; ++i) {
      for (char c : letters) out.push_back(out[i] + c);
    }
    from = to;
  }
  return out;
}

// What a compile starts from: a definition list in the tree notation, or
// a scanner section the front end reads.
enum class Source { kList, kSection };

class ScannerRuns : public GoalTest {
 protected:
  // The front end's status lines ("Ln# ..." of every rule) are dropped, not
  // written to standard error for every rule of a sweep.
  void SetUp() override {
    GoalTest::SetUp();
    InstallStatusHooks({.status_msg = [](Ref<Str>) {}});
  }
  void TearDown() override {
    InstallStatusHooks({});
    GoalTest::TearDown();
  }
  // The package of the grammar's scanner section: false when it does not
  // compile.
  bool Compile(const TokenGrammar& g, std::string* output) { return CompileOne(g.Section(), Source::kSection, output); }
  // The package of a definition list, the abort message after it when the
  // compile ended.
  bool CompileList(const std::string& list, std::string* output) { return CompileOne(list, Source::kList, output); }
  bool CompileOne(const std::string& source, Source from, std::string* output) {
    bool ok = false;
    CompileEach({source}, from, {}, [&](size_t, const Compiled& c) {
      ok = c.ok;
      *output = c.output;
    });
    return ok;
  }

  struct Compiled {
    bool ok = false;
    std::string output;  // the package; the abort message after it when the compile ended
    std::vector<Tokens> scanned;  // of each subject, when it compiled
  };
  // One compile of each source, a batch of them in each run: between two
  // compiles the run ends the one and begins the next (MoxEnd, MoxBegin), as
  // the application does for each grammar, so that a sweep does not start a
  // process for every rule. A scanner section is the grammar text the
  // compile asks for, read by the compiler's scanner and the goal's stages
  // up to the end of the section; a list is the environment's definition
  // list. `done` gets each source's index and what its compile gave, the
  // tokens of the subjects scanned by the package in the same run; after a
  // compile that ended the run the next one begins a new run. The debug log
  // of earlier runs is dropped first, so that long sweeps do not copy an
  // ever longer log.
  void CompileEach(const std::vector<std::string>& sources, Source from, const std::vector<std::string>& subjects,
                   const std::function<void(size_t, const Compiled&)>& done) {
    constexpr size_t kBatch = 64;
    for (size_t at = 0; at < sources.size();) {
      size_t first = at;
      ClearDebugChannel();
      Gitoken = Ref<__Getoken__>::Retain(tokens_);  // what the run reads before a section's compile
      KitRun run = Run([&] {
        for (; at < sources.size() && at < first + kBatch; ++at) {
          if (at > first || from == Source::kSection) {
            MoxEnd();
            // The answer to the next compile's question for its input.
            dialog_answers.paths.clear();
            Grammar(from == Source::kSection ? "mox G:\n" + sources[at] + "end G.\n" : "", "section.mox");
            if (MoxBegin() != 1) return false;
          }
          Compiled c;
          c.ok = from == Source::kSection ? FromSection() : FromList(sources[at]);
          FlushChannel(kOutputChannel);
          c.output = OutputText();
          if (c.ok) c.scanned = Scan(c.output, subjects);
          done(at, c);
        }
        return true;
      });
      if (!run.returned) {
        done(at, Compiled{false, run.output + "\n" + run.abort_message, {}});
        ++at;
      } else {
        ASSERT_TRUE(run.result) << "a compile could not begin";
      }
    }
  }
  void CompileEach(const std::vector<std::string>& lists, const std::vector<std::string>& subjects,
                   const std::function<void(size_t, const Compiled&)>& done) {
    CompileEach(lists, Source::kList, subjects, done);
  }
  // The scanner package of the list, as the goal calls the generator.
  static bool FromList(const std::string& list) {
    fnnewimage(16);
    LocalInt states, width, row;
    return scanner_gen::ntbuildscanner(
        0, StringId("G"), ReadTree("&0(@9:0[no(eq, nt, -, -)](@1:0[ty[1]]), -, -, -, " + list + ")"), &states, &width,
        &row);
  }
  // The goal's stages up to the scanner section on the grammar the compile
  // asked for, then the scanner package of the environment they made.
  bool FromSection() {
    ResetScannerState();
    Gitoken = Ref<__Getoken__>::Retain(scanner_);
    GoalFrame nt("ntMOX2V2m14", &MOX2V2m14_err);
    GoalState g;
    LocalInt states, width, row;
    nt.ok = Gitoken->InitScan() != 0 && GoalHeader(nt, g) && GoalSetUp(nt, g) && GoalDeclarations(nt, g) &&
            ScannerSection(nt, g) &&
            scanner_gen::ntbuildscanner(g.keys, g.name, g.environment.Share(), &states, &width, &row);
    return nt.Exit();
  }
  // The generated scanner's tokens of each subject, inside a run.
  static std::vector<Tokens> Scan(const std::string& output, const std::vector<std::string>& subjects) {
    std::vector<Tokens> out;
    WrittenTables tables = ReadWrittenTables(output);
    CodeTokens codes = TokensOfCases(output);
    for (const std::string& s : subjects) out.push_back(SimulatedTokens(tables, s, codes));
    return out;
  }
  // The generated scanner's tokens of each subject, in a run of its own.
  std::vector<Tokens> ScanRun(const std::string& output, const std::vector<std::string>& subjects) {
    std::vector<Tokens> out;
    ClearDebugChannel();
    KitRun run = Run([&] {
      out = Scan(output, subjects);
      return true;
    });
    EXPECT_TRUE(run.returned) << run.abort_message;
    return out;
  }
  // Generated scanner and reference agree on every subject of each
  // grammar; the number of grammars that did not compile or disagreed,
  // each reported with its first subject that differs, counting stops
  // after `reported` of them.
  int32_t Disagreements(const std::vector<TokenGrammar>& grammars, const std::vector<std::string>& subjects,
                        int32_t reported, Source from = Source::kSection) {
    std::vector<std::string> sources;
    for (const TokenGrammar& g : grammars) sources.push_back(from == Source::kSection ? g.Section() : g.List());
    int32_t failed = 0;
    CompileEach(sources, from, subjects, [&](size_t i, const Compiled& c) {
      if (failed >= reported) return;
      const TokenGrammar& g = grammars[i];
      EXPECT_TRUE(c.ok) << g.Text() << "\n" << LastLine(c.output);
      bool agree = c.ok && c.scanned.size() == subjects.size();
      ScanOracle oracle = g.Oracle();
      for (size_t s = 0; s < subjects.size() && agree; ++s) {
        Tokens expected = oracle.Tokens(subjects[s]);
        EXPECT_EQ(c.scanned[s], expected) << g.Text() << " on \"" << subjects[s] << "\"";
        agree = c.scanned[s] == expected;
      }
      if (!agree) ++failed;
    });
    return failed;
  }
  bool ExpectAgreement(const TokenGrammar& g, const std::vector<std::string>& subjects,
                       Source from = Source::kSection) {
    return Disagreements({g}, subjects, 1, from) == 0;
  }
};

}  // namespace mox::testing
