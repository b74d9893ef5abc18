// Parser rules read from grammar text: the rule tree of parts, alternatives,
// sequences and wrappers, the environment a rule leaves, and the end of the
// parser section.
#include <string>

#include "compiler/semantics/attr_env.h"
#include "grammar_lib/sets/set_ops.h"
#include "tests/frontend/parser_fixture.h"

namespace mox::testing {
namespace {

// The rule stands on line 2 (counted from 0), after "mox G:" and "parser";
// a, b and c are literals, so each is the term tk[code](-), which can fail.
TEST_F(ParserTest, PartsAlternativesAndSequencesNestToTheLeft) {
  struct Case {
    const char* rule;
    const char* body;
  } cases[] = {
      {"r -> ;", "-"},
      {"r -> 'a' ;", "tk[<'a'>](-)"},
      {"r -> 'a' -> 'b' -> 'c' ;", "al(al(tk[<'a'>](-), tk[<'b'>](-)), tk[<'c'>](-))"},
      {"r -> 'a' | 'b' | 'c' ;", "al(al(tk[<'a'>](-), tk[<'b'>](-)), tk[<'c'>](-))"},
      {"r -> 'a' | 'b' -> 'c' ;", "al(al(tk[<'a'>](-), tk[<'b'>](-)), tk[<'c'>](-))"},
      {"r -> 'a' 'b' 'c' ;", "ca(ca(tk[<'a'>](-), tk[<'b'>](-)), tk[<'c'>](-))"},
      // Unfailing terms go in do until the first that can fail, then ca on.
      {"r -> 'a' * 'b' * 'c' ? ;", "do(do(st(tk[<'a'>](-)), st(tk[<'b'>](-))), al(tk[<'c'>](-), -))"},
      {"r -> 'a' * 'b' * 'c' ;", "ca(do(st(tk[<'a'>](-)), st(tk[<'b'>](-))), tk[<'c'>](-))"},
      {"r -> 'a' * 'b' 'c' * ;", "ca(ca(st(tk[<'a'>](-)), tk[<'b'>](-)), st(tk[<'c'>](-)))"},
      // A lone unfailing alternative stays unwrapped; followed by another it
      // is wrapped without a line, and a later one is wrapped always.
      {"r -> 'a' * ;", "st(tk[<'a'>](-))"},
      {"r -> 'a' * -> 'b' ;", "al(do(st(tk[<'a'>](-)), -), tk[<'b'>](-))"},
      {"r -> 'a' | 'b' * ;", "al(tk[<'a'>](-), do(st(tk[<'b'>](-)), -))"},
      {"r -> 'a' * | 'b' * | 'c' * ;",
       "al(al(do(st(tk[<'a'>](-)), -), do(st(tk[<'b'>](-)), -)), do(st(tk[<'c'>](-)), -))"},
      // Only the first alternative's flag is the part's: wrapped as a part
      // when it is unfailing, whatever follows it.
      {"r -> 'a' * | 'b' -> 'c' ;", "al(do(al(do(st(tk[<'a'>](-)), -), tk[<'b'>](-)), -), tk[<'c'>](-))"},
      {"r -> 'b' | 'a' * -> 'c' ;", "al(al(tk[<'b'>](-), do(st(tk[<'a'>](-)), -)), tk[<'c'>](-))"},
      // A group is its alternatives; it can fail whatever it holds.
      {"r -> ( 'a' | 'b' ) ;", "al(tk[<'a'>](-), tk[<'b'>](-))"},
      {"r -> ( 'a' * ) -> 'b' ;", "al(st(tk[<'a'>](-)), tk[<'b'>](-))"},
      {"r -> ( ) ;", "-"},
  };
  for (const Case& c : cases) ExpectBody(c.rule, c.body);
}

// An empty alternative's wrapper records the line of the token current when
// it is made: the first token of the next alternative, or the token after
// a later one.
TEST_F(ParserTest, AnEmptyAlternativeRecordsTheLineWhereItsWrapperIsMade) {
  struct Case {
    const char* rule;
    const char* body;
  } cases[] = {
      {"r ->\n->\n'a' ;", "al(do[sl[4]](-, -), tk[<'a'>](-))"},
      {"r ->\n|\n'a' ;", "al(do[sl[4]](-, -), tk[<'a'>](-))"},
      {"r -> 'a'\n|\n\n;", "al(tk[<'a'>](-), do[sl[5]](-, -))"},
      {"r -> 'a' ->\n\n;", "al(tk[<'a'>](-), do[sl[4]](-, -))"},
      {"r ->\n|\n|\n;", "al(al(do[sl[4]](-, -), do[sl[4]](-, -)), do[sl[5]](-, -))"},
  };
  for (const Case& c : cases) ExpectBody(c.rule, c.body);
}

// The head goes into the definition; its names are defined in every part
// (an argument of a later rule reads them) and forgotten after the rule, as
// are the names the body defines, while the rule's name stays.
TEST_F(ParserTest, ARuleLeavesItsNameButNotItsAttributes) {
  const std::string argument = "ar(-, at[\"a\"](-, -, ty[1]), ty[1])";
  const std::string call = "ca(-, nt[\"q\"](" + argument + ", -, -, sl[2]))";
  const std::string body = "al(ca(tk[<'x'>](-), " + call + "), ca(ca(tk[<'y'>](-), " + call +
                           "), as(cn[1](ty[1]), ty[1], vr[\"n\"](ty[1]), sl[2])))";
  bool attribute_defined_after = true;
  Parsed p = Parse("parser\nr !a : int ^b : bool -> 'x' q ! a -> 'y' q ! a [ n = 1 ] ;\n", {"r", "a", "b", "n"},
                   {body}, [&](GoalFrame& nt, GoalState& g) {
                     return RuleSections(nt, g) && [&] {
                       AttrEnv e;
                       return e.Unpack(g.environment.Share()) &&
                              Then([&] { attribute_defined_after = fninset(IdBeforeReading("a"), e.defined); }) &&
                              fninset(IdBeforeReading("r"), e.defined);
                     }();
                   });
  ASSERT_TRUE(p.run.result) << p.run.abort_message;
  EXPECT_FALSE(attribute_defined_after);
  EXPECT_EQ(p.entries["a"], "(absent)");
  EXPECT_EQ(p.entries["b"], "(absent)");
  EXPECT_EQ(p.entries["n"], "(absent)");
  EXPECT_TRUE(p.entries["r"].starts_with("nt[\"r\"](no(at[\"a\"](-, -, ty[1]), at[\"b\"](-, tk[-1], ty[2])), "))
      << p.entries["r"];
  EXPECT_EQ(p.bodies["r"], Fill(body));
}

// The section's rules end at the first token that starts none: a reserved
// word is no rule name, so "end" closes the section.
TEST_F(ParserTest, TheSectionEndsAtAReservedWord) {
  Parsed p = Parse("parser\nr -> ;\ns -> r ;\nend G.\n", {"r", "s"}, {}, [](GoalFrame& nt, GoalState& g) {
    return RuleSections(nt, g) && ClosingLine(nt, g);
  });
  ASSERT_TRUE(p.run.result) << p.run.abort_message;
  EXPECT_EQ(p.entries["r"], "nt[\"r\"](no(-, -), -)");
  EXPECT_EQ(p.entries["s"], "nt[\"s\"](no(-, -), ca(-, nt[\"r\"](-, -, -, sl[3])))");
}

}  // namespace
}  // namespace mox::testing
