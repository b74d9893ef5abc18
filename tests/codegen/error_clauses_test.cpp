// Error clauses and error calls: the arms of a companion numbered in body
// order and the numbers the body then sets, error calls inside the arms,
// the four forms of an error call, and the internal failure of a tree the
// numbering walk does not know.
#include "compiler/codegen/rules/error_clauses.h"

#include <string>
#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockTop;
using codegen::ntdodoerr;
using codegen::ntfinderrs;
using codegen::ntflatten;

constexpr int32_t kTrace = 80000;
constexpr int32_t kRowPart = 2;  // a byte between the arms and the body in one row's text

class ErrorClauses : public RulesTest {
 protected:
  // ntfinderrs from the first number on the body with the clause table
  // (w.out := the next number), from inside the companion; then, after a
  // kRowPart byte, the body flattened at the top level from the start of a
  // body, the numbers stored in its er nodes.
  static RowCall ArmsThenBody(std::string body, int32_t first = 1) {
    return [=](Written& w) {
      Ref<trees> tree = ReadTree(body);
      __int__ next{kStackRecord};
      SetLayout(kInCompanion);
      bool ok = ntfinderrs(kTrace, 0, ReadTree(kNoCompanion), first, &next, tree.Share());
      w.out = next.value;
      fnascii(kRowPart);
      SetLayout(kBodyStart);
      return ok && ntflatten(ReadTree(kCompanionX), kBlockTop, 0, std::move(tree));
    };
  }
};

// The arms and the body of a row's text.
std::pair<std::string, std::string> Parts(const std::string& text) {
  size_t part = text.find(static_cast<char>(kRowPart));
  if (part == std::string::npos) return {text, ""};
  return {text.substr(0, part), text.substr(part + 1)};
}

TEST_F(ErrorClauses, ClausesAreNumberedInBodyOrderAndTheBodySetsTheirNumbers) {
  // One clause before an alternation, one inside its second alternative.
  std::vector<Written> rows =
      WriteEach({ArmsThenBody("ca(er(ot['abcd'], -), al(tk[3], ca(er(ot['second text'], -), tk[4])))"),
                 ArmsThenBody("ca(ca(er(ot['one'], -), er(ot['two'], -)), er(ot['three'], -))"),
                 ArmsThenBody("ca(tk[3], tk[4])", 5)});
  ASSERT_EQ(rows.size(), 3u);
  for (const Written& row : rows) EXPECT_TRUE(row.ok);

  auto [arms, body] = Parts(rows[0].text);
  EXPECT_EQ(arms,
            "\n case 1:WriteS(\"abcd\");\n  break;"
            "\n case 2:WriteS(\"second text\");\n  break;");
  EXPECT_EQ(rows[0].out, 3);
  EXPECT_EQ(body,
            "\n while (true) {"
            "\n  errnx=1;"
            "\n  push(errnx); errnx=0; push(Taken); Taken=0;"
            "\n  if (Debugging>0) sWriteC('\\''); while (true) {\t// alternation.."
            "\n   ok=MatchToken(3); if (ok) break;  ok=X_err(errnx); errnx=0;"
            "\n   if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');"
            "\n   while (true) {"
            "\n    errnx=2; /* \"second text\" */"
            "\n    ok=MatchToken(4); if (!ok) if (X_err(errnx)) break;"
            "\n    break;}~while /* seq */"
            "\n   if (ok) break;  ok=X_err(errnx); errnx=0;"
            "\n   if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');"
            "\n   ok=false; break;}~while /* alt */"
            "\n  Taken=Taken+pop(); errnx=pop();"
            "\n  if (!ok) if (X_err(errnx)) break;"
            "\n  break;}~while /* seq */"
            "\n if (!ok) if (X_err(errnx)) {}");

  EXPECT_EQ(Parts(rows[1].text).first,
            "\n case 1:WriteS(\"one\");\n  break;"
            "\n case 2:WriteS(\"two\");\n  break;"
            "\n case 3:WriteS(\"three\");\n  break;");
  EXPECT_EQ(rows[1].out, 4) << "three clauses";

  EXPECT_EQ(Parts(rows[2].text).first, "") << "no clauses, no arms";
  EXPECT_EQ(rows[2].out, 5) << "the next number is the first";
}

// Inside the arms the calls go to do_serr and lines never fold; the same
// statement in a body calls the companion and folds past column 77.
TEST_F(ErrorClauses, ErrorCallsInsideTheArmsCallDoSerrAndNeverFold) {
  const std::string long_token = "tk['a token text long enough to pass the fold']";
  std::vector<Written> rows = WriteEach({ArmsThenBody("er(ca(" + long_token + ", tk[3]), -)")});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].ok);
  auto [arms, body] = Parts(rows[0].text);
  const std::string token = "ok=MatchToken(" + Ids("<a token text long enough to pass the fold>") +
                            "); /* \"a token text long enough to pass the fold\" */ if (!ok) ";
  EXPECT_EQ(arms,
            "\n case 1:while (true) {"
            "\n   " +
                token +
                "if (do_serr()) break;"
                "\n   ok=MatchToken(3); if (!ok) if (do_serr()) break;"
                "\n   break;}~while /* seq */"
                "\n  break;");
  EXPECT_EQ(body, "\n errnx=1;") << "a clause without output texts gets no comment";
}

TEST_F(ErrorClauses, TheFourFormsOfAnErrorCall) {
  struct Row {
    const char* context;
    bool test;
    const char* text;
  };
  const Row table[] = {
      {kCompanionX, false, " ok=X_err(errnx)"},
      {kCompanionX, true, " if (X_err(errnx)) "},
      {kNoCompanion, false, " ok=do_serr()"},
      {kNoCompanion, true, " if (do_serr()) "},
      {"@-5:0[er[\"X\"](vr[\"v\"](ty[1]))]", false, " ok=X_err(vrv,errnx)"},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([row](Written&) { return ntdodoerr(ReadTree(row.context), row.test, 2); });
  }
  std::vector<Written> rows = WriteEach(calls, {0, 0, 10, 1, 2, 0});
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].text;
    EXPECT_EQ(rows[i].text, table[i].text);
    EXPECT_EQ(rows[i].cells[3], 0) << table[i].text << ": the ok-test flag is cleared";
  }
}

TEST_F(ErrorClauses, AnErrorCallWithoutItsContextFails) {
  struct Row {
    const char* what;
    const char* table;
    const char* text;
  };
  const Row table[] = {
      {"no entry under key -5", "@-3:0[no]", ""},
      {"a context that is no er node", "@-5:0[no]", ""},
      {"a companion name without text", "@-5:0[er[$99999]]", " ok="},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([row](Written&) { return ntdodoerr(ReadTree(row.table), false, 2); });
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_FALSE(rows[i].ok) << table[i].what;
    EXPECT_EQ(rows[i].text, table[i].text) << table[i].what;
  }
}

// Each clause is written with the trace on if it was, then switches it off;
// a body without clauses leaves it.
TEST_F(ErrorClauses, TheTraceIsOffAfterAClause) {
  struct Row {
    const char* body;
    int32_t debugging_after;
  };
  const Row table[] = {{"er(ot['x'], -)", 0}, {"ca(tk[3], ot['x'])", 2}};
  for (const Row& row : table) {
    int32_t debugging = -1;
    int32_t noisy = -1;
    KitRun run = Run([&] {
      SetLayout(kInCompanion);
      Debugging = 2;
      NoisyScan = 1;
      __int__ next{kStackRecord};
      bool ok = ntfinderrs(kTrace, 0, ReadTree(kNoCompanion), 1, &next, ReadTree(row.body));
      debugging = Debugging;
      noisy = NoisyScan;
      Debugging = 0;
      return ok;
    });
    EXPECT_TRUE(run.result) << row.body;
    EXPECT_EQ(debugging, row.debugging_after) << row.body;
    EXPECT_EQ(noisy == 0, row.debugging_after == 0) << row.body;
  }
}

TEST_F(ErrorClauses, ATreeTheNumberingDoesNotKnowEndsTheCompile) {
  const char* bodies[] = {
      "ty[1]",
      "ca(tk[3], gl[\"g\"](ty[1]))",
      "ot['x'](tk[3])",
      "dl[7](tk[3], -, tk[3])",
  };
  for (const char* body : bodies) {
    std::string message = AbortOf([body] {
      __int__ next{kStackRecord};
      ntfinderrs(kTrace, 0, ReadTree(kNoCompanion), 1, &next, ReadTree(body));
    });
    EXPECT_EQ(message, "OopsFail !9") << body;
  }
}

}  // namespace
}  // namespace mox::testing
