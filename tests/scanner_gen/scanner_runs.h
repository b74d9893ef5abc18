// Grammars of token rules compiled by the real scanner generator in the
// test's process, their written tables run as the generated scanner runs
// them, and the tokens compared with those of the reference scanner.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "compiler/scanner_gen/scanner_driver.h"
#include "grammar_lib/image_array.h"
#include "grammar_lib/io_channels.h"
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

// A grammar of token rules with ignore " " and, when `nul`, ignore "".
struct TokenGrammar {
  std::vector<TokenRule> tokens;
  bool nul = true;

  std::string List() const {
    RuleList list;
    list.Ignore("{32}");
    if (nul) list.Ignore("{0}");
    for (const TokenRule& t : tokens) list.Token(t.code, t.name, *t.rule);
    return list.Text();
  }
  ScanOracle Oracle() const {
    ScanOracle oracle;
    oracle.Ignore(' ');
    if (nul) oracle.Ignore('\0');
    for (const TokenRule& t : tokens) oracle.Token(t.code, *t.rule);
    return oracle;
  }
  std::string Text() const {
    std::string text;
    for (const TokenRule& t : tokens) text += std::string(t.name) + " -> " + RxText(*t.rule) + "; ";
    return text + (nul ? "ignore \" \" \"\"" : "ignore \" \"");
  }
};

inline RxRef Word(const std::string& w) {
  RxRef r = Char(w[0]);
  for (size_t i = 1; i < w.size(); ++i) r = Cat(r, Char(w[i]));
  return r;
}

// Every subject over "a" and "b" of up to six characters, shortest first.
inline std::vector<std::string> Subjects() {
  std::vector<std::string> out = {""};
  for (size_t from = 0, length = 1; length <= 6; ++length) {
    size_t to = out.size();
    for (size_t i = from; i < to; ++i) {
      out.push_back(out[i] + "a");
      out.push_back(out[i] + "b");
    }
    from = to;
  }
  return out;
}

class ScannerRuns : public KitTest {
 protected:
  // The package of the grammar: false when it does not compile.
  bool Compile(const TokenGrammar& g, std::string* output) { return CompileList(g.List(), output); }
  // The package of a definition list, the abort message after it when the
  // compile ended; with `scanned`, the package then scans each subject in
  // the same run. The debug log of earlier runs is dropped first, so that
  // long sweeps do not copy an ever longer log.
  bool CompileList(const std::string& list, std::string* output, const std::vector<std::string>& subjects = {},
                   std::vector<Tokens>* scanned = nullptr) {
    ClearDebugChannel();
    KitRun run = Run([&] {
      fnnewimage(16);
      LocalInt states, width, first;
      bool ok = scanner_gen::ntbuildscanner(0, StringId("G"), ReadTree("&0(@9:0[no(eq, nt, -, -)](@1:0[ty[1]]), -, -, -, " +
                                                                      list + ")"),
                                            &states, &width, &first);
      if (ok && scanned) {
        FlushChannel(kOutputChannel);
        *scanned = Scan(OutputText(), subjects);
      }
      return ok;
    });
    *output = run.output;
    if (!run.returned) *output += "\n" + run.abort_message;
    return run.returned && run.result;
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
  // Generated scanner and reference agree on every subject; false (with
  // the subjects that differ reported) when they do not.
  bool ExpectAgreement(const TokenGrammar& g, const std::vector<std::string>& subjects) {
    std::string output;
    std::vector<Tokens> scanned;
    bool compiled = CompileList(g.List(), &output, subjects, &scanned);
    EXPECT_TRUE(compiled) << g.Text() << "\n" << LastLine(output);
    if (!compiled || scanned.size() != subjects.size()) return false;
    ScanOracle oracle = g.Oracle();
    bool agree = true;
    for (size_t i = 0; i < subjects.size() && agree; ++i) {
      Tokens expected = oracle.Tokens(subjects[i]);
      EXPECT_EQ(scanned[i], expected) << g.Text() << " on \"" << subjects[i] << "\"";
      agree = scanned[i] == expected;
    }
    return agree;
  }
};

}  // namespace mox::testing
