// Parser terms and literal tokens read from grammar text: the iteration
// forms and their flags, token references, and the scanner part a literal's
// first use makes.
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/parser_terms.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/scanner_gen/tranlist/scan_info.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/frontend/parser_fixture.h"

namespace mox::testing {
namespace {

constexpr const char* kSyntaxError = "SyntaxError ";

// The term stands in r -> TERM 'z' * ; on line 2: the step to the unfailing
// 'z' * is do after an unfailing term and ca after one that can fail.
TEST_F(ParserTest, EachIterationFormGivesItsTreeAndFlag) {
  struct Case {
    const char* term;
    const char* tree;  // the term's tree
    bool unfailing;
  } cases[] = {
      {"'a'", "tk[<'a'>](-)", false},
      {"'a' *", "st(tk[<'a'>](-))", true},
      {"'a' +", "pl(tk[<'a'>](-))", false},
      {"'a' ?", "al(tk[<'a'>](-), -)", true},
      {"'a' $ ','", "dl[<','>](tk[<'a'>](-), tk[<','>](-), sl[2])", false},
      {"( 'a' * )", "st(tk[<'a'>](-))", false},
      {"( 'a' 'b' ) +", "pl(ca(tk[<'a'>](-), tk[<'b'>](-)))", false},
      {"( 'a' | ) ?", "al(al(tk[<'a'>](-), do[sl[2]](-, -)), -)", true},
  };
  for (const Case& c : cases) {
    ExpectBody(std::string("r -> ") + c.term + " 'z' * ;",
               std::string(c.unfailing ? "do(" : "ca(") + c.tree + ", st(tk[<'z'>](-)))");
  }
}

TEST_F(ParserTest, ATermThatDoesNotGoOnStopsTheCompile) {
  struct Case {
    const char* rule;
    const char* message;
  } cases[] = {
      {"r -> 'a' $ ;", kSyntaxError},
      {"r -> 'a' $ x ;", kSyntaxError},
      {"r -> ( 'a' ;", "ill-formed parser rule syntax, looking for ')'"},
      {"r -> ( 'a' -> 'b' ) ;", "ill-formed parser rule syntax, looking for ')'"},
      {"r -> 'a' ) ;", "looking for ';' after parse rule"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(std::string("parser\n") + c.rule, {});
    if (std::string_view(c.message) == kSyntaxError) {
      EXPECT_TRUE(p.run.abort_message.starts_with(kSyntaxError)) << c.rule << ": " << p.run.abort_message;
    } else {
      EXPECT_EQ(p.run.abort_message, c.message) << c.rule;
    }
  }
}

// A scanner token's name, entered as its scanner rule enters it: NUM
// without attributes, VAL with ^v : int. A token whose receivers do not
// follow is read as a call.
TEST_F(ParserTest, AScannerTokenNameIsATokenReferenceWithItsReceivers) {
  struct Case {
    const char* terms;
    const char* body;
  } cases[] = {
      {"NUM NUM", "ca(tk[5](-, nn[\"NUM\"]), tk[5](-, nn[\"NUM\"]))"},
      {"VAL ^ x", "tk[6](ar(-, vr[\"x\"](ty[1]), ty[1]), nn[\"VAL\"])"},
      {"VAL", "ca(-, nt[\"VAL\"](-, -, -, sl[2]))"},
      {"VAL ^ x ^ y", "definition has fewer synthesized attributes"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(std::string("parser\nr -> ") + c.terms + " ;", {"r"}, {}, [](GoalFrame& nt, GoalState& g) {
      AttrEnv e;
      LocalTree table, packed;
      int32_t num = IdBeforeReading("NUM"), val = IdBeforeReading("VAL"), v = IdBeforeReading("v");
      Ref<trees> chain = BuildNode(code::kAt, fnmakestrtree(v), nullptr, BuildNode(code::kTk, fnmakeinttree(6)),
                                   ReadTree("ty[1]"));
      return e.Unpack(g.environment.Share()) &&
             fnlxintoat(num, e.table.Share(), BuildNode(code::kTk, fnmakeinttree(5), nullptr), &table) &&
             fnlxintoat(val, table.Take(), BuildNode(code::kTk, fnmakeinttree(6), std::move(chain)), &table) &&
             Then([&] { e.table = table.Take(); }) && e.Pack(&packed) &&
             Then([&] { g.environment = packed.Take(); }) && RuleSections(nt, g);
    });
    if (std::string(c.body).find('(') == std::string::npos) {
      EXPECT_EQ(p.run.abort_message, c.body) << c.terms;
      continue;
    }
    ASSERT_TRUE(p.run.result) << c.terms << ": " << p.run.abort_message;
    EXPECT_EQ(p.bodies["r"], c.body) << c.terms;
  }
}

// Literals read one after another by ntpartoken, from D = 40, with a and b
// the characters of reserved words.
class Literals : public ParserTest {
 protected:
  struct Read {
    Parsed parsed;
    std::vector<std::string> tokens;  // each literal's token tree
    std::vector<int32_t> codes;       // and code
    std::string scan_info;
  };
  Read ReadLiterals(const std::string& literals, const std::vector<std::string>& expected) {
    Read r;
    r.parsed = Parse(literals, {}, expected, [&](GoalFrame& nt, GoalState& g) {
      LocalInt chars;
      return SetStates(g, 40) && fnaddset('a', 0, &chars) && fnaddset('b', chars.value, &chars) &&
             ntputscaninfo(3, nullptr, 0, 0, fnmakesettree(chars.value), nullptr, g.scan_info.Share()) &&
             nt.Star([&] {
               LocalTree env, token;
               LocalInt code;
               return ntpartoken(g.environment.Share(), &env, &token, &code) && Then([&] {
                        g.environment = env.Take();
                        r.tokens.push_back(TreeText(token.get()));
                        r.codes.push_back(code.value);
                      });
             }) &&
             Then([&] { r.scan_info = TreeText(g.scan_info.get()); });
    });
    return r;
  }
};

TEST_F(Literals, AFirstUseMakesAChainOfStatesAndAnAcceptMark) {
  const std::string list =
      "lx(tk[tk[<'ab+'>](-)](tr(tr(tr(-, -, 41, {97}, -), 41, 42, {98}, -), 42, 43, {43}, -), 43, "
      "st[<'ab+'>]), -)";
  Read r = ReadLiterals("'ab+'", {list, "<'ab+'>"});
  ASSERT_TRUE(r.parsed.run.result) << r.parsed.run.abort_message;
  EXPECT_EQ(r.parsed.definitions, Fill(list));
  EXPECT_EQ(r.parsed.states, 43);
  EXPECT_EQ(r.parsed.codes, Fill("{0, 1, <'ab+'>}"));
  EXPECT_EQ(r.tokens, std::vector<std::string>{Fill("tk[<'ab+'>](-)")});
  EXPECT_EQ(r.scan_info, "no(eq(-, -), nt, {97, 98}, -)") << "no reserved word";
}

TEST_F(Literals, TheEmptyLiteralIsOneStateOnCharacterZero) {
  const std::string list = "lx(tk[tk[<''>](-)](tr(-, -, 41, {0}, -), 41, st[<''>]), -)";
  Read r = ReadLiterals("\"\"", {list});
  ASSERT_TRUE(r.parsed.run.result) << r.parsed.run.abort_message;
  EXPECT_EQ(r.parsed.definitions, Fill(list));
  EXPECT_EQ(r.parsed.states, 41);
}

TEST_F(Literals, ALiteralOfReservedWordCharactersBecomesAReservedWord) {
  Read r = ReadLiterals("'ba'", {"<'ba'>"});
  ASSERT_TRUE(r.parsed.run.result) << r.parsed.run.abort_message;
  EXPECT_EQ(r.parsed.definitions, "lx(-, -)");
  EXPECT_EQ(r.parsed.states, 40);
  EXPECT_EQ(r.parsed.codes, Fill("{0, 1, <'ba'>}"));
  EXPECT_EQ(r.scan_info, Fill("no(eq(-, -), nt, {97, 98}, nn[<'ba'>](-))"));
}

// Either quote, anywhere: one code, one scanner part, equal token trees.
TEST_F(Literals, ALaterUseOfTheSameTextMakesNothingAgain) {
  const std::string list = "lx(tk[tk[<'a+'>](-)](tr(tr(-, -, 41, {97}, -), 41, 42, {43}, -), 42, st[<'a+'>]), -)";
  Read r = ReadLiterals("'a+' \"a+\" 'ab' 'a+' \"ab\"", {list, "<'a+'>", "<'ab'>"});
  ASSERT_TRUE(r.parsed.run.result) << r.parsed.run.abort_message;
  EXPECT_EQ(r.parsed.definitions, Fill(list));
  EXPECT_EQ(r.parsed.states, 42);
  std::string plus = Fill("<'a+'>"), ab = Fill("<'ab'>");
  EXPECT_EQ(r.codes, (std::vector<int32_t>{std::stoi(plus), std::stoi(plus), std::stoi(ab), std::stoi(plus),
                                            std::stoi(ab)}));
  EXPECT_EQ(r.tokens[0], r.tokens[1]);
  EXPECT_EQ(r.tokens[0], r.tokens[3]);
  EXPECT_EQ(r.tokens[2], r.tokens[4]);
  EXPECT_EQ(r.scan_info, Fill("no(eq(-, -), nt, {97, 98}, nn[<'ab'>](-))")) << "the word is recorded once";
}

// Scanner tokens are numbered 2, 3, ... in the token set; a literal whose
// string id is one of those numbers would share its code with that token.
TEST_F(ParserTest, ALiteralWhoseCodeIsAScannerTokenNumberStopsTheCompile) {
  struct Case {
    int32_t rules_below_literal;  // the rules are the literal's id less this (-1: 120 rules)
    bool taken;
  } cases[] = {{0, true}, {1, true}, {2, false}, {-1, true}};
  for (const Case& c : cases) {
    int32_t literal = 0;
    std::string tree;
    Parsed p = Parse("'q'", {}, {}, [&](GoalFrame&, GoalState& g) {
      literal = IdBeforeReading("q", 1);
      LocalTree env, token;
      LocalInt code;
      return AsAfterScannerRules(g, c.rules_below_literal < 0 ? 120 : literal - c.rules_below_literal) &&
             ntpartoken(g.environment.Share(), &env, &token, &code) && Then([&] { tree = TreeText(token.get()); });
    });
    if (c.rules_below_literal < 0) {
      ASSERT_LE(literal, 120) << "a literal of a short grammar has a small id";
    }
    if (c.taken) {
      EXPECT_EQ(p.run.abort_message, "literal token code already taken by a scanner token") << c.rules_below_literal;
    } else {
      ASSERT_TRUE(p.run.result) << p.run.abort_message;
      EXPECT_EQ(tree, "tk[" + std::to_string(literal) + "](-)");
    }
  }
}

// A group passes through the iteration checks whatever follows it: a name
// updated inside one without a mark (a receiver "@") is refused.
TEST_F(ParserTest, AGroupWithoutAMarkStillChecksItsUpdates) {
  struct Case {
    const char* rule;
    const char* message;  // "" accepted
  } cases[] = {
      {"r -> [ x = 1 ] ( q ^ x @ ) ;", "updated identifiers not in iterator"},
      {"r -> [ x = 1 ] ( q ^ x @ ) * ;", ""},
      {"r -> [ x = 1 ] ( q ^ x @ ) + ;", ""},
      {"r -> [ x = 1 ] ( q ^ x @ ) ? ;", ""},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(std::string("parser\n") + c.rule, {});
    EXPECT_EQ(p.run.abort_message, c.message) << c.rule;
  }
}

}  // namespace
}  // namespace mox::testing
