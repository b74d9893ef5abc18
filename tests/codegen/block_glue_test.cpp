// The block glue as rule bodies show it: sequences, alternations and the
// three loops at the top level of a body, with their openings, Taken and
// errnx discipline, traces and closings; the edge cases of shared blocks,
// loops as alternatives, empty items, token comments, output items and
// the ok-test flag; copy-outs and fetches after tree-pattern tests.
#include "compiler/codegen/rules/block_glue.h"

#include <string>
#include <vector>

#include "tests/codegen/rules_fixture.h"

namespace mox::testing {
namespace {

using codegen::kBlockAlt;
using codegen::kBlockCopyOut;
using codegen::kBlockDo;
using codegen::kBlockList;
using codegen::kBlockSeq;
using codegen::kBlockTop;
using codegen::ntBlokErEx;
using codegen::ntflatpost;

using BlockGlue = RulesTest;

// The token line of a step in a group other than an alternation.
std::string Step(const std::string& token, int32_t indent = 1) {
  // The indent counts the blanks after the one that opens the line, so 1 puts a step inside a
  // group at the top level and 2 inside a group nested in another. The text calls X_err only after
  // a failed match, and the break follows only if X_err returns true.
  return "\n " + std::string(indent, ' ') + "ok=MatchToken(<" + token + ">); /* \"" + token +
         "\" */ if (!ok) if (X_err(errnx)) break;";
}

// The token line of an alternative and the second line of its glue.
std::string Alternative(const std::string& token, int32_t indent = 1) {
  std::string pad = "\n " + std::string(indent, ' ');
  // A match breaks out of the alternation's loop at once, with ok still true, so the rest is
  // reached only after a failure. errnx goes to X_err before it is cleared; the other order would
  // pass 0 and lose the value. The next alternative then starts with errnx 0.
  return pad + "ok=MatchToken(<" + token + ">); /* \"" + token + "\" */ if (ok) break;  ok=X_err(errnx); errnx=0;" +
         pad + "if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');";
}

// At the top level no loop surrounds the statement, so there is nothing to break from: X_err is
// still called after a failure, but its result meets an empty block.
const std::string kTopExit = "\n if (!ok) if (X_err(errnx)) {}";
// The group saves errnx first and Taken second, then starts both at 0. The closing has to pop in
// the opposite order, Taken before errnx; changing one side alone would exchange the two values.
const std::string kAltOpen =
    "\n push(errnx); errnx=0; push(Taken); Taken=0;"
    "\n if (Debugging>0) sWriteC('\\''); while (true) {\t// alternation..";
// This is reached only when no alternative broke out. ok then holds the last result of X_err, so
// it is set to false before the loop ends after its single pass. The group's Taken is added to the
// saved one: 2 outside and 1 inside give 3.
const std::string kAltClose = "\n  ok=false; break;}~while /* alt */\n Taken=Taken+pop(); errnx=pop();";

// The loops update the saved Taken on top of the stack, which is why errnx is pushed below it:
// with 2 saved and a round that ends with Taken 1, push(Taken+pop()) leaves 3, and the closing
// pops that 3 into Taken. A sequence saves nothing. The loops end with ok=true and so carry no
// top-level exit glue.
TEST_F(BlockGlue, GroupsAtTheTopLevelOfABody) {
  // Taken=-1 at the opening makes plus and dollar loops ask for a first round: a step that breaks
  // out with ok false and Taken still -1 meets the test Taken !=0 and calls SyntaxError. The star
  // loop sets Taken=0 at the head of a round, so a failure there just ends it. The dollar
  // separator is tested without assigning ok, so a missing separator leaves the loop with the ok
  // of the item before it.
  ExpectTexts({
      {"sequence", Flatten("ca(tk['a'], tk['b'])",
                           "\n while (true) {" + Step("a") + Step("b") + "\n  break;}~while /* seq */" + kTopExit)},
      {"alternation",
       Flatten("al(tk['a'], tk['b'])", kAltOpen + Alternative("a") + Alternative("b") + kAltClose + kTopExit)},
      {"plus loop", Flatten("pl(tk['a'])",
                            "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// plus.."
                            "\n  errnx=0; if (Debugging>0) sWriteC('(');" +
                                Step("a") +
                                "\n  ok=true;"
                                "\n  if (Taken>0) push(Taken+pop()); Taken=0;"
                                "\n  if (Debugging>0) sWriteS(\")+\");}~while"
                                "\n if (!ok) if (Taken !=0) SyntaxError();"
                                "\n Taken=pop(); errnx=pop(); ok=true;")},
      {"star loop", Flatten("st(tk['a'])",
                            "\n push(errnx); push(Taken); while (true) {\t// star.."
                            "\n  errnx=0; Taken=0; if (Debugging>0) sWriteC('(');" +
                                Step("a") +
                                "\n  if (Taken>0) push(Taken+pop());"
                                "\n  if (Debugging>0) sWriteS(\")*\");}~while"
                                "\n if (!ok) if (Taken !=0) SyntaxError();"
                                "\n Taken=pop(); errnx=pop(); ok=true;")},
      {"dollar loop", Flatten("dl[7](tk['a'], -, -)",
                              "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// dollar.."
                              "\n  errnx=0; if (Debugging>0) sWriteC('(');" +
                                  Step("a") +
                                  "\n  if (!MatchToken(7)) {if (Taken>0) push(Taken+pop()); break;}~if"
                                  "\n  if (Taken>0) push(Taken+pop()); Taken=0;"
                                  "\n  if (Debugging>0) sWriteS(\")$\");}~while"
                                  "\n if (!ok) if (Taken !=0) SyntaxError();"
                                  "\n Taken=pop(); errnx=pop(); ok=true;")},
  });
}

// The digit in this name and the next two is the depth of the group: 0 opens at one blank with its
// body at two, 1 opens at two with its body at three.
const std::string kPlusOpen0 =
    "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// plus..\n  errnx=0; if (Debugging>0) sWriteC('(');";
const std::string kStarOpen1 =
    "\n  push(errnx); push(Taken); while (true) {\t// star..\n   errnx=0; Taken=0; if (Debugging>0) sWriteC('(');";
// Opening and closing must stay a pair: two pushes there, two pops here, and push(Taken+pop()) in
// between leaves the height of the stack unchanged.
const std::string kStarClose1 =
    "\n   if (Taken>0) push(Taken+pop());\n   if (Debugging>0) sWriteS(\")*\");}~while"
    "\n  if (!ok) if (Taken !=0) SyntaxError();\n  Taken=pop(); errnx=pop(); ok=true;";

// Nested sequences, like nested alternations, can share one block because a break means the same
// thing at both levels. A plus loop cannot: the inner one needs its own saved Taken, its own first
// round from -1 and its own place to break to.
TEST_F(BlockGlue, EdgeCasesOfBlocks) {
  // A star loop leaves ok=true, so as a whole alternative it is followed by a bare break without a
  // test. With an empty last alternative, the break comes before the ok=false of the closing, and
  // ok keeps what X_err returned in the glue of 'a'.
  ExpectTexts({
      {"a sequence in a sequence shares its block",
       Flatten("ca(ca(tk['a'], tk['b']), tk['c'])",
               "\n while (true) {" + Step("a") + Step("b") + Step("c") + "\n  break;}~while /* seq */" + kTopExit)},
      {"an alternation in an alternation shares its block",
       Flatten("al(al(tk['a'], tk['b']), tk['c'])",
               kAltOpen + Alternative("a") + Alternative("b") + Alternative("c") + kAltClose + kTopExit)},
      {"a plus loop in a plus loop opens two",
       Flatten("pl(pl(tk['a']))",
               kPlusOpen0 +
                   "\n  push(errnx); push(Taken); Taken=-1; while (true) {\t// plus.."
                   "\n   errnx=0; if (Debugging>0) sWriteC('(');" +
                   Step("a", 2) +
                   "\n   ok=true;\n   if (Taken>0) push(Taken+pop()); Taken=0;"
                   "\n   if (Debugging>0) sWriteS(\")+\");}~while"
                   "\n  if (!ok) if (Taken !=0) SyntaxError();\n  Taken=pop(); errnx=pop(); ok=true;"
                   "\n  ok=true;\n  if (Taken>0) push(Taken+pop()); Taken=0;"
                   "\n  if (Debugging>0) sWriteS(\")+\");}~while"
                   "\n if (!ok) if (Taken !=0) SyntaxError();\n Taken=pop(); errnx=pop(); ok=true;")},
      {"a loop that is a whole alternative ends with break and no alternation glue",
       Flatten("al(st(tk['a']), tk['b'])", kAltOpen + kStarOpen1 + Step("a", 2) + kStarClose1 + " break;" +
                                               Alternative("b") + kAltClose + kTopExit)},
      {"al(x, none): break at the alternation's indent",
       Flatten("al(tk['a'], -)", kAltOpen + Alternative("a") + "\n  break;" + kAltClose + kTopExit)},
      // The empty item counts no column, so the closing stays on its line.
      {"an empty alternative breaks at once",
       Flatten("al(tk['a'], do(-, -))", kAltOpen + Alternative("a") +
                                            "\n  break;ok=false; break;}~while /* alt */"
                                            "\n Taken=Taken+pop(); errnx=pop();" +
                                            kTopExit)},
      {"a token code below 30 has no comment", Flatten("tk[3]", "\n ok=MatchToken(3); if (!ok) if (X_err(errnx)) {}")},
      {"a dollar loop with a four-digit separator",
       Flatten("dl[1234](tk[3], -, -)",
               "\n push(errnx); push(Taken); Taken=-1; while (true) {\t// dollar.."
               "\n  errnx=0; if (Debugging>0) sWriteC('(');"
               "\n  ok=MatchToken(3); if (!ok) if (X_err(errnx)) break;"
               "\n  if (!MatchToken(1234)) {if (Taken>0) push(Taken+pop()); break;}~if"
               "\n  if (Taken>0) push(Taken+pop()); Taken=0;"
               "\n  if (Debugging>0) sWriteS(\")$\");}~while"
               "\n if (!ok) if (Taken !=0) SyntaxError();"
               "\n Taken=pop(); errnx=pop(); ok=true;")},
  });
}

// Output items: the same line for a text id and its negation, "WriteLx();"
// for 0, a double quote and a backslash escaped in the literal; the column
// grows by the text's length + 10 whatever the escapes.
TEST_F(BlockGlue, OutputItemsWriteTheirTextAsALiteral) {
  struct Row {
    const char* what;
    const char* item;
    const char* text;
    // The expected third layout cell after the item. The 16 characters of WriteS("hello"); count
    // as 15, and a"b\c gives 5 + 10 = 15 as well, though its escapes make the literal two
    // characters longer.
    int32_t column;
  };
  const Row table[] = {
      {"a text id", "ot[<hello>]", "\n WriteS(\"hello\");", 15},
      {"its negation", "ot[$-<hello>]", "\n WriteS(\"hello\");", 15},
      {"id 0", "ot[0]", "\n WriteLx();", 10},
      {"quote and backslash", "ot['a\\\"b\\\\c']", "\n WriteS(\"a\\\"b\\\\c\");", 15},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) calls.push_back(Flatten(row.item, row.text));
  // The items begin with a line break, so the expected columns owe nothing to the starting column
  // 16. The flag starts at 1, so a statement that cleared it would show.
  std::vector<Written> rows = WriteEach(calls, {0, 0, 16, 1, 0, 0});
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].what;
    // The tree field carries the expected text that the row's call put there, so this compares the
    // output with the expectation and not with a syntax tree.
    EXPECT_EQ(rows[i].text, rows[i].tree) << table[i].what;
    EXPECT_EQ(rows[i].cells[2], table[i].column) << table[i].what;
    EXPECT_EQ(rows[i].cells[3], 1) << table[i].what << ": the ok-test flag is left as it was";
  }
}

// The ok-test flag decides the glue after a do item and an empty item;
// each row starts with the flag given.
TEST_F(BlockGlue, TheOkTestFlagCarriesBetweenStatements) {
  struct Row {
    const char* what;
    const char* stmt;
    int32_t outer;
    // The ok-test flag before the statement; 1 means that ok may be false and still has to be
    // tested.
    int32_t flag;
    const char* text;
    int32_t flag_after;
  };
  // An alternative gets its glue even with the flag 0, because without the break a finished
  // alternative would run on into the next one. The empty item do(-, -) clears the flag wherever
  // it stands, while the empty statement outside an alternation writes nothing and leaves the flag
  // at 1.
  const Row table[] = {
      {"do item, flag 0, in a sequence: no glue", "do(ot['x'], -)", kBlockSeq, 0, "\n  WriteS(\"x\");", 0},
      {"do item, flag 1, in a sequence: the failure exit", "do(ot['x'], -)", kBlockSeq, 1,
       "\n  WriteS(\"x\");\n  if (!ok) if (X_err(errnx)) break;", 0},
      {"do item, flag 0, as an alternative: the alternation glue", "do(ot['x'], -)", kBlockAlt, 0,
       "\n  WriteS(\"x\");\n  if (ok) break;  ok=X_err(errnx); errnx=0;"
       "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');",
       0},
      {"empty item in an alternation", "do(-, -)", kBlockAlt, 1, "\n  break;", 0},
      {"empty item elsewhere", "do(-, -)", kBlockSeq, 1, "", 0},
      {"empty statement in an alternation", "-", kBlockAlt, 1, "\n  break;", 0},
      {"empty statement elsewhere", "-", kBlockSeq, 1, "", 1},
      {"output item", "ot['x']", kBlockSeq, 1, "\n  WriteS(\"x\");", 1},
  };
  std::vector<Written> rows;
  for (const Row& row : table) {
    // The rows run one at a time because WriteEach takes a single starting layout for all its
    // calls, and here the flag in the fourth cell differs from row to row.
    std::vector<Written> one = WriteEach({Flatten(row.stmt, row.text, row.outer, 1)}, {0, 0, 16, row.flag, 0, 0});
    rows.push_back(one[0]);
  }
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].what;
    EXPECT_EQ(rows[i].text, rows[i].tree) << table[i].what;
    EXPECT_EQ(rows[i].cells[3], table[i].flag_after) << table[i].what;
  }
}

// The exit glue handed a VarTree: a bare temporary is fetched without an
// ok test, then the ordinary glue (none for copy-out only); other
// variables are copied out inside "if (ok) {" when ok may be false.
TEST_F(BlockGlue, FilledVariablesAreFetchedAfterATest) {
  auto glue = [](int32_t outer, const char* vars, const char* text) -> RowCall {
    // The call runs later, inside ExpectTexts, so the lambda copies outer, vars and text; captured
    // by reference they would dangle once glue has returned.
    return [=](Written& w) {
      w.tree = text;
      return ntBlokErEx(ReadTree(kCompanionX), outer, 1, ReadTree(vars), false);
    };
  };
  // The temporary is assigned before ok is looked at, but a local only under if (ok), so it keeps
  // its old value after a failure. At the top level X_err stands left of && and so is still
  // called; ok is false in that branch, so the result stays false whatever X_err returns. In the
  // alternation the break sits inside the braces, and the lines after them need no else.
  const TextRow rows[] = {
      {"a temporary in a sequence",
       glue(kBlockSeq, "tv[4](ty[1])", "\n   tv4=tv4_.x;\n  if (!ok) if (X_err(errnx)) break;")},
      {"a temporary, copy-out only", glue(kBlockCopyOut, "tv[4](ty[1])", "\n   tv4=tv4_.x;")},
      {"a local in a sequence",
       glue(kBlockSeq, "vr[\"v\"](ty[1])", " if (ok) {\n    vrv=vrv_.x;}~if\n  else if (X_err(errnx)) break;")},
      {"a local at the top level",
       glue(kBlockTop, "vr[\"v\"](ty[1])", " if (ok) {\n    vrv=vrv_.x;}~if\n  else ok=X_err(errnx)&&ok;")},
      {"a local in an alternation", glue(kBlockAlt, "vr[\"v\"](ty[1])",
                                         " if (ok) {\n    vrv=vrv_.x;  break;}~if\n  ok=X_err(errnx); errnx=0;"
                                         "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');")},
  };
  ExpectTexts({std::begin(rows), std::end(rows)}, {0, 0, 30, 1, 1, 0});
}

// What follows the arguments of a call (outer kinds below 16) and a
// tree-pattern test (the outer kind + 20), from the flag 1 at column 30.
TEST_F(BlockGlue, WhatFollowsACallOrAPatternTest) {
  auto post = [](int32_t outer, const char* after, const char* extra, const char* text) -> RowCall {
    return [=](Written& w) {
      w.tree = Ids(text);
      return ntflatpost(ReadTree(kCompanionX), ReadTree(after), outer, 0, ReadTree(Ids(extra)));
    };
  };
  constexpr int32_t kAfterPattern = codegen::kBlockAfterPattern;
  // A call still has its argument list open, so its rows begin with the closing parenthesis; a
  // pattern test has none and begins on a new line. The after tree is a statement behind a call,
  // but behind a pattern test it is the filled variable, which becomes a fetch from its holder. In
  // an error clause no text handles a failure. In an alternation the else branch holds the whole
  // alternative glue, since success has already left through the break.
  ExpectTexts(
      {
          {"a call in an error clause", post(kBlockList, "-", "-", ");")},
          {"a call at the top level", post(kBlockTop, "-", "-", ");\n if (!ok) if (X_err(errnx)) {}")},
          {"a token's name as a comment",
           post(kBlockSeq, "-", "nn[<tok>]", "); /* \"tok\" */\n if (!ok) if (X_err(errnx)) break;")},
          {"after-call statements in an error clause",
           post(kBlockList, "ot['x']", "-", "); if (ok) {\n  WriteS(\"x\");}~if\n ")},
          {"after-call statements at the top level",
           post(kBlockTop, "ot['x']", "-", "); if (ok) {\n  WriteS(\"x\");}~if\n else if (X_err(errnx)) {}")},
          {"after-call statements in an alternation",
           post(kBlockAlt, "ot['x']", "-",
                "); if (ok) {\n  WriteS(\"x\"); break;}~if\n else {\n  ok=X_err(errnx); errnx=0;"
                "\n  if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');}~else ")},
          {"a pattern test in a sequence",
           post(kAfterPattern + kBlockSeq, "-", "-", "\n if (!ok) if (X_err(errnx)) break;")},
          {"a pattern test filling a local in a sequence",
           post(kAfterPattern + kBlockSeq, "vr[\"v\"](ty[1])", "-",
                "\n if (ok) {\n   vrv=vrv_.x;}~if\n else if (X_err(errnx)) break;")},
          {"a pattern test in an alternation", post(kAfterPattern + kBlockAlt, "-", "-",
                                                    "\n if (ok) break;  ok=X_err(errnx); errnx=0;"
                                                    "\n if (Taken !=0) SyntaxError(); if (Debugging>0) sWriteC('|');")},
      },
      {0, 0, 30, 1, 0, 0});
}

}  // namespace
}  // namespace mox::testing
