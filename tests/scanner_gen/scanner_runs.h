// Grammars of token rules compiled by the real scanner generator in the
// test's process, their written tables run as the generated scanner runs
// them, and the tokens compared with those of the reference scanner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/scanner_gen/scanner_driver.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/channels/io_channels.h"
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
  // compile ended.
  bool CompileList(const std::string& list, std::string* output) {
    bool ok = false;
    CompileEach({list}, {}, [&](size_t, const Compiled& c) {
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
  // One compile of each definition list, a batch of them in each run:
  // between two compiles the run ends the one and begins the next (MoxEnd,
  // MoxBegin), as the application does for each grammar, so that a sweep
  // does not start a process for every rule. `done` gets each list's index
  // and what its compile gave, the tokens of the subjects scanned by the
  // package in the same run; after a compile that ended the run the next
  // one begins a new run. The debug log of earlier runs is dropped first,
  // so that long sweeps do not copy an ever longer log.
  void CompileEach(const std::vector<std::string>& lists, const std::vector<std::string>& subjects,
                   const std::function<void(size_t, const Compiled&)>& done) {
    constexpr size_t kBatch = 64;
    for (size_t at = 0; at < lists.size();) {
      size_t first = at;
      ClearDebugChannel();
      KitRun run = Run([&] {
        for (; at < lists.size() && at < first + kBatch; ++at) {
          if (at > first) {
            MoxEnd();
            Grammar("");  // the answer to the next compile's question for its input
            if (MoxBegin() != 1) return false;
          }
          Compiled c;
          fnnewimage(16);
          LocalInt states, width, row;
          c.ok = scanner_gen::ntbuildscanner(0, StringId("G"),
                                             ReadTree("&0(@9:0[no(eq, nt, -, -)](@1:0[ty[1]]), -, -, -, " + lists[at] + ")"),
                                             &states, &width, &row);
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
                        int32_t reported) {
    std::vector<std::string> lists;
    for (const TokenGrammar& g : grammars) lists.push_back(g.List());
    int32_t failed = 0;
    CompileEach(lists, subjects, [&](size_t i, const Compiled& c) {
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
  bool ExpectAgreement(const TokenGrammar& g, const std::vector<std::string>& subjects) {
    return Disagreements({g}, subjects, 1) == 0;
  }
};

}  // namespace mox::testing
