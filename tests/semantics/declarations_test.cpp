// The declaration sections, type names and the built-in signatures, on whole
// grammar files read by the compiler's own scanner.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "compiler/frontend/token_codes.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "compiler/semantics/declarations.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/frontend/generator_recorder.h"
#include "tests/frontend/goal_harness.h"

namespace mox::testing {
namespace {

// The header stands on a line of its own and no semicolon is added, so each declarations text has
// to end its own sections.
std::string File(const std::string& declarations) { return "mox G:\n" + declarations + "\nend G.\n"; }

// The text with every <Name> replaced by the string id of Name.
std::string Fill(const std::string& text, const std::map<std::string, int32_t>& ids) {
  // Copies the text between matches and puts ids in place of the matches: with T at 57, "ty[<T>]"
  // becomes "ty[57]". A name missing from ids makes at() throw, so the caller must have collected
  // every placeholder first.
  std::string out;
  std::regex name("<(\\w+)>");
  auto at = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m) {
    out.append(at, (*m)[0].first);
    out += std::to_string(ids.at((*m)[1].str()));
    // The copy resumes behind the closing bracket; otherwise the placeholder itself would be
    // copied with the next piece.
    at = (*m)[0].second;
  }
  // The tail after the last match, or the whole text when it has no placeholder.
  out.append(at, text.cend());
  return out;
}

// The names written <Name> in the texts.
std::vector<std::string> Placeholders(const std::vector<std::string>& texts) {
  // A name used twice is listed twice, which does no harm because Declare stores the ids in a map.
  std::vector<std::string> names;
  std::regex name("<(\\w+)>");
  for (const std::string& text : texts) {
    for (std::sregex_iterator m(text.begin(), text.end(), name), end; m != end; ++m) names.push_back((*m)[1].str());
  }
  return names;
}

// One expected table entry, looked up by name after the declarations are read.
struct Entry {
  std::string name;
  std::string value;  // the tree notation, <Name> for the string id of Name
};

// Fixture that reads declarations once and copies what the tests need into plain strings and
// flags, so the checks can be made after the run has ended.
class Declarations : public GoalTest {
 protected:
  // Reads the declaration sections of the file; entries_ and in_set_ then
  // hold what the table and the set of declared names say of the names.
  KitRun Declare(const std::string& file, const std::vector<Entry>& entries,
                 const std::vector<std::string>& more = {}) {
    // Tests call Declare in a loop, and the ids and entries of one file must not answer for the
    // next.
    entries_.clear();
    ids_.clear();
    // Placeholders come from the expected values and from more, which serves texts that a test
    // fills in itself without looking up an entry.
    std::vector<std::string> texts = more;
    for (const Entry& e : entries) texts.push_back(e.value);
    return RunFragment(file, [&](GoalFrame& nt, GoalState& g) {
      if (!GoalDeclarations(nt, g)) return false;
      // Ids are asked for inside the run and only after the declarations have been read, so they
      // belong to the same strings as the trees they are compared with.
      for (const std::string& name : Placeholders(texts)) ids_[name] = StringId(name);
      for (const Entry& e : entries) {
        LocalTree value;
        int32_t id = StringId(e.name);
        bool found = fnfrmlexval(id, g.table.Share(), &value);
        // "(absent)" keeps a name without an entry apart from an entry whose tree is null, which
        // prints as "-".
        entries_[e.name] = found ? TreeText(value.get()) : "(absent)";
        in_set_[e.name] = fninset(id, g.declared);
      }
      return true;
    });
  }

  // What the table held for each asked name, as tree notation or "(absent)".
  std::map<std::string, std::string> entries_;
  std::map<std::string, bool> in_set_;
  // String ids of the last run, for Fill to use on the expected texts.
  std::map<std::string, int32_t> ids_;
};

// Files of declarations only: every name gets its entry and joins the set,
// and the compile ends for want of a goal symbol.
TEST_F(Declarations, EachKindOfDeclarationEntersItsNode) {
  // In the expected trees the first node name of a type has no number and the next ones count from
  // 1, starting again with each type: sub is co[1] and skip is a plain co. Attributes nest to the
  // left, so "!int !int" is an at node inside another. A global declared with a type holds its own
  // string id as value, while one given a constant holds that constant, with 0, false and <> all
  // shown as "-" and true as 1.
  struct Case {
    const char* text;
    std::vector<Entry> entries;
  } cases[] = {
      {"type Expr (add, sub, mul);",
       {{"Expr", "ty[<Expr>]"},
        {"add", "co(ty[<Expr>], nn[\"add\"])"},
        {"sub", "co[1](ty[<Expr>], nn[\"sub\"])"},
        {"mul", "co[2](ty[<Expr>], nn[\"mul\"])"}}},
      {"type Expr (add, sub); type Stmt (skip, loop);",
       {{"sub", "co[1](ty[<Expr>], nn[\"sub\"])"},
        {"skip", "co(ty[<Stmt>], nn[\"skip\"])"},
        {"loop", "co[1](ty[<Stmt>], nn[\"loop\"])"}}},
      {"type P, Q (x), R;", {{"P", "ty[<P>]"}, {"Q", "ty[<Q>]"}, {"x", "co(ty[<Q>], nn[\"x\"])"}, {"R", "ty[<R>]"}}},
      {"type P (x, y, );", {{"P", "ty[<P>]"}, {"y", "co[1](ty[<P>], nn[\"y\"])"}}},
      {"type P, ;", {{"P", "ty[<P>]"}}},
      {"type T; global g : T;", {{"g", "gl[\"g\"](ty[<T>], <g>)"}}},
      {"global k = 7;", {{"k", "gl[\"k\"](ty[1], 7)"}}},
      {"global z = <>;", {{"z", "gl[\"z\"](ty[3], -)"}}},
      {"global f = false;", {{"f", "gl[\"f\"](ty[2], -)"}}},
      {"global a : int; b = true;", {{"a", "gl[\"a\"](ty[1], <a>)"}, {"b", "gl[\"b\"](ty[2], 1)"}}},
      {"global n = 0; s : str; t : table;",
       {{"n", "gl[\"n\"](ty[1], -)"}, {"s", "gl[\"s\"](ty[6], <s>)"}, {"t", "gl[\"t\"](ty[5], <t>)"}}},
      {"funct f !int !int ^int 10;", {{"f", "fn(at(at(-, -, ty[1]), -, ty[1]), at(-, -, ty[1]), fn[10])"}}},
      {"funct f !int !int ^int 11; g !int !int ^int 22;",
       {{"f", "fn(at(at(-, -, ty[1]), -, ty[1]), at(-, -, ty[1]), fn[11])"},
        {"g", "fn(at(at(-, -, ty[1]), -, ty[1]), at(-, -, ty[1]), fn[22])"}}},
      {"funct f !tree ^int 31;", {{"f", "fn(at(-, -, ty[3]), at(-, -, ty[1]), fn[31])"}}},
      {"funct g !int;", {{"g", "fn(at(-, -, ty[1]), -, -)"}}},
      {"funct h ^bool ^set;", {{"h", "fn(-, at(at(-, -, ty[2]), -, ty[4]), -)"}}},
      {"funct e 88;", {{"e", "fn(-, -, fn[88])"}}},
      {"type T; funct h !T ^T;", {{"h", "fn(at(-, -, ty[<T>]), at(-, -, ty[<T>]), -)"}}},
      {"funct f; type T; global g : T; funct h ^int 98; type U (u);",
       {{"f", "fn(-, -, -)"},
        {"T", "ty[<T>]"},
        {"g", "gl[\"g\"](ty[<T>], <g>)"},
        {"h", "fn(-, at(-, -, ty[1]), fn[98])"},
        {"u", "co(ty[<U>], nn[\"u\"])"}}},
  };
  for (const Case& c : cases) {
    KitRun run = Declare(File(c.text), c.entries);
    ASSERT_TRUE(run.result) << c.text << run.abort_message;
    for (const Entry& e : c.entries) {
      // Fill has to follow Declare, since ids_ is only known after this file has been read.
      EXPECT_EQ(entries_[e.name], Fill(e.value, ids_)) << c.text << ": " << e.name;
      EXPECT_TRUE(in_set_[e.name]) << c.text << ": " << e.name;
    }
    // Reading the sections must leave the stack as empty as it was.
    EXPECT_EQ(run.mox_stack_top, 0) << c.text;
    // The second run goes past the declarations. Ending at the missing goal symbol shows that the
    // sections were taken in full and raised no earlier error.
    KitRun whole = RunGoal(File(c.text));
    EXPECT_EQ(whole.abort_message, "There is no goal symbol") << c.text;
  }
}

TEST_F(Declarations, TheNodeNamesOfATypeShareItsOneTyNode) {
  // Starts false, so a run that stops early cannot pass.
  bool shared = false;
  KitRun run = RunFragment(File("type Expr (add, sub, mul);"), [&](GoalFrame& nt, GoalState& g) {
    if (!GoalDeclarations(nt, g)) return false;
    LocalTree type;
    fnfrmlexval(StringId("Expr"), g.table.Share(), &type);
    // Without this test a failed lookup could pass, because a null type would equal a null first
    // child.
    shared = type.get() != nullptr;
    for (const char* node : {"add", "sub", "mul"}) {
      LocalTree entry;
      fnfrmlexval(StringId(node), g.table.Share(), &entry);
      // Compares addresses, not text: separate copies of the ty node would print alike. The first
      // child of a co node is its type.
      shared = shared && ChildOf(entry.value, 1).get() == type.get();
    }
    return true;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  EXPECT_TRUE(shared);
}

TEST_F(Declarations, EveryGlobalIsWrittenOutByCodeGeneration) {
  // The recorder is set up before the run so that it is there when the declarations generate their
  // calls.
  GeneratorRecorder recorder;
  // No entries are checked here, but "<T>" is passed on so that ids_ has the id for the Fill
  // below.
  KitRun run = Declare(File("type T; global g : T; k = 7; z = <>; global f = false; t = true;"), {}, {"<T>"});
  ASSERT_TRUE(run.result) << run.abort_message;
  std::vector<std::vector<std::string>> globals;
  for (const GeneratorCall& call : GeneratorRecorder::calls) {
    // Other generator calls are passed over. The comparison below then fixes the number of globals
    // and their order as well as their arguments.
    if (call.name == "ntglobalname") globals.push_back(call.args);
  }
  // A constant hands its value on, so the program starts with it.
  EXPECT_EQ(globals, (std::vector<std::vector<std::string>>{{"\"g\"", Fill("ty[<T>]", ids_), "-"},
                                                           {"\"k\"", "ty[1]", "7"},
                                                           {"\"z\"", "ty[3]", "-"},
                                                           {"\"f\"", "ty[2]", "-"},
                                                           {"\"t\"", "ty[2]", "1"}}));
}

// Declarations the generic syntax error refuses (the declarations' own
// messages are in the shared message table).
TEST_F(Declarations, FaultyDeclarationsEndTheCompileWithTheSyntaxError) {
  // Among these are an empty node list, a predefined type name declared again, a signed number and
  // a quoted string as constants, and a function number standing where a type name is due.
  const char* texts[] = {"type T ();",      "type ;",        "type int;",    "global ;",
                         "funct 12;",       "global k = -1;", "global s = 'x';", "global s = ;",
                         "global g : ;",    "funct f !;",    "funct f ^ 98;"};
  for (const char* text : texts) {
    KitRun run = RunGoal(File(text));
    // The run must abort; a quiet failure would still return.
    EXPECT_FALSE(run.returned) << text;
    EXPECT_TRUE(run.abort_message.starts_with("SyntaxError ")) << text << ": " << run.abort_message;
  }
}

// Signatures of more digits than an int holds pair with no number, even
// where the code wrapped in 32 bits would be a valid one; without a number
// they are declared.
TEST_F(Declarations, ASignatureTooLargeForAnIntPairsWithNoNumber) {
  // Ten inherited and ten synthesized attributes give a code of 22 digits, too long even for 64
  // bits.
  std::string twenty = "funct f";
  for (int i = 0; i < 10; ++i) twenty += " !int";
  for (int i = 0; i < 10; ++i) twenty += " ^set";
  // A code is 9, the digits of the inherited types, 9, the digits of the synthesized ones. The
  // first signature gives 9539122364515, which is 2221 times 2^32 plus 99, and 99 is the code of
  // number 88. The second gives 996432413663, which is 232 times 2^32 plus 991, the code of number
  // 98.
  const std::string signatures[] = {
      "funct f !table !tree ^int ^bool ^bool ^tree ^str ^set ^table ^int ^table",  // wraps to 99 (number 88)
      "funct f ^str ^set ^tree ^bool ^set ^int ^tree ^str ^str ^tree",             // wraps to 991 (number 98)
      twenty,
  };
  const char* numbers[] = {" 88", " 98", " 99"};
  for (size_t i = 0; i < std::size(signatures); ++i) {
    KitRun numbered = RunGoal(File(signatures[i] + numbers[i] + ";"));
    EXPECT_EQ(numbered.abort_message, "not a valid function number") << signatures[i];
    // The same signature without a number gets as far as the missing goal symbol, so it is the
    // pairing that is refused and not the long signature.
    KitRun plain = RunGoal(File(signatures[i] + ";"));
    EXPECT_EQ(plain.abort_message, "There is no goal symbol") << signatures[i];
  }
}

// Byte 4 raises the trace level to 2 where the scanner meets it (after the
// header, whose debug line sets the level of its own).
TEST_F(Declarations, TypeAndFunctSectionsTurnTracingOffAndGlobalLeavesIt) {
  // The literals are split after \x04 where the next letter could be read as part of the escape:
  // "\x04f" would be the single character 0x4f. The byte is met while the scanner moves on from
  // the semicolon before it, so a type or funct section that follows still resets the level to 0.
  struct Case {
    const char* text;
    int32_t debugging;
  } cases[] = {
      {"global g : int; \x04" "global h : int;", 2},
      {"global g : int; \x04type T;", 0},
      {"global g : int; \x04" "funct f;", 0},
      {"type T; \x04" "global g : int;", 2},
      {"funct f; \x04" "global g : int; h : int;", 2},
  };
  for (const Case& c : cases) {
    KitRun run = Declare(File(c.text), {});
    ASSERT_TRUE(run.result) << c.text << run.abort_message;
    EXPECT_EQ(values_.debugging, c.debugging) << c.text;
  }
}

TEST_F(Declarations, WhileTracingEachNonterminalShowsItsEntryAndExit) {
  // A global section is used because the other two would turn tracing off. The level is raised
  // inside the run, after the header has set its own, and lowered again to keep the rest quiet.
  KitRun run = RunFragment(File("global k : int;"), [](GoalFrame& nt, GoalState& g) {
    Debugging = 1;
    bool declared = GoalDeclarations(nt, g);
    Debugging = 0;
    return declared;
  });
  ASSERT_TRUE(run.result) << run.abort_message;
  for (const char* trace : {"+decln", "+typename", "-typename", "-decln"}) {
    EXPECT_NE(run.debug.find(trace), std::string::npos) << trace << "\n" << run.debug;
  }
  // The type name is read within the section, so its exit must be traced first.
  EXPECT_LT(run.debug.find("-typename"), run.debug.find("-decln"));
}

TEST_F(Declarations, NoSectionKeywordFailsQuietlyAndTakesNothing) {
  // Starts true, so the check for false fails if the call is never reached.
  bool declared = true;
  int32_t token = 0;
  KitRun run = RunFragment(File("parser"), [&](GoalFrame&, GoalState& g) {
    LocalTree table;
    LocalInt names;
    // A marker value: finding -5 afterwards proves that the failed call left its output alone.
    names.value = -5;
    declared = ntdecln(g.table.Share(), g.declared, &table, &names);
    token = NexToken;
    return table.get() == nullptr && names.value == -5;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result) << "nothing written";
  EXPECT_FALSE(declared);
  EXPECT_EQ(token, tok::kIdent) << "parser is still the current token";
  EXPECT_EQ(run.output, "");
}

// typename on the rest of the file after the declarations "type T (n);".
TEST_F(Declarations, TypeNamesAreDeclaredTypesOrTheSixPredefinedOnes) {
  // An empty message means the run returns. Predefined types give their numbers 1 to 6, a declared
  // type gives 0, and -9 is the marker left by a quiet failure. An identifier that is no type
  // aborts instead, even when it is declared, as the node name n is.
  struct Case {
    const char* text;
    bool result;
    const char* type;  // the tree, <T> the string id of T
    int32_t number;
    const char* message;
  } cases[] = {
      {"int", true, "ty[1]", 1, ""},   {"bool", true, "ty[2]", 2, ""}, {"tree", true, "ty[3]", 3, ""},
      {"set", true, "ty[4]", 4, ""},   {"table", true, "ty[5]", 5, ""}, {"str", true, "ty[6]", 6, ""},
      {"T", true, "ty[<T>]", 0, ""},   {"7", false, "-", -9, ""},      {";", false, "-", -9, ""},
      {"end", false, "-", -9, ""},     {"n", false, "", 0, "invalid or undefined type"},
      {"U", false, "", 0, "invalid or undefined type"},
  };
  for (const Case& c : cases) {
    std::string type;
    int32_t number = 0;
    bool same_node = false;
    int32_t t_id = 0;
    KitRun run = RunFragment("mox G:\ntype T (n);\n" + std::string(c.text), [&](GoalFrame& nt, GoalState& g) {
      if (!GoalDeclarations(nt, g)) return false;
      int32_t before = NexToken;
      LocalTree out;
      LocalInt n;
      n.value = -9;
      bool result = nttypename(g.table.Share(), &out, &n);
      type = TreeText(out.get());
      number = n.value;
      t_id = StringId("T");  // after the match: it enters a text, which a reserved word's test reads
      LocalTree entry;
      fnfrmlexval(t_id, g.table.Share(), &entry);
      same_node = out.get() == entry.get();
      // A match is always accepted here, while a failure counts only if the current token is still
      // the one before the call.
      return result || NexToken == before;
    });
    EXPECT_EQ(run.abort_message, c.message) << c.text;
    // After an abort the captured values were never set, so there is nothing more to compare.
    if (!run.returned) continue;
    EXPECT_TRUE(run.result) << c.text << ": a failure takes no token";
    EXPECT_EQ(type, Fill(c.type, {{"T", t_id}})) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    if (std::string(c.text) == "T") {
      EXPECT_TRUE(same_node) << "the table's own ty node";
    }
  }
}

using ValidSignatures = KitTest;

TEST_F(ValidSignatures, OnlyTheNumberOfEachBuiltInWithItsOwnCode) {
  struct Pair {
    int32_t number, code;
  };
  // The code spells the signature in type digits between nines: 9391 is one inherited tree and a
  // synthesized int, and 99 has no attributes at all.
  const Pair valid[] = {{1, 919},   {3, 919},   {4, 9119},  {10, 91191}, {11, 91191}, {14, 9194}, {16, 9196},
                        {22, 91191}, {31, 9391}, {32, 9392}, {35, 9395},  {36, 9396},  {41, 9491}, {53, 9593},
                        {61, 9691}, {77, 9191}, {88, 99},   {90, 99},    {91, 919},   {93, 919},  {94, 9119},
                        {96, 919},  {97, 99},   {98, 991},  {99, 919}};
  // Near misses: codes of other numbers, codes with a digit lost or added, negated values, and
  // numbers such as 188 that agree with a valid one only in their last two digits.
  const Pair invalid[] = {{1, 91},   {1, 9191},  {4, 91191}, {89, 99},  {0, 99},     {0, 0},    {-1, 919},
                          {-88, 99}, {100, 99},  {188, 99},  {131, 9391}, {10, 910191}, {31, 9091}, {98, 990},
                          {77, 9190}, {1, -919}};
  // Collects the failing numbers instead of stopping, so one run reports them all.
  std::vector<int32_t> wrong;
  KitRun run = Run([&] {
    for (const Pair& p : valid) {
      if (!ntValidSig(p.number, p.code)) wrong.push_back(p.number);
    }
    for (const Pair& p : invalid) {
      if (ntValidSig(p.number, p.code)) wrong.push_back(p.number);
    }
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(wrong, std::vector<int32_t>{});
  EXPECT_EQ(run.mox_stack_top, 0);
  EXPECT_EQ(run.nt_depth, 0);
  EXPECT_EQ(run.output, "") << "no message";
}

// Each number has exactly one code: across every number and every code of
// the table there are as many valid pairs as built-ins.
TEST_F(ValidSignatures, EachNumberHasOneCode) {
  const int32_t codes[] = {99, 919, 991, 9119, 9191, 9194, 9196, 9391, 9392, 9395, 9396, 9491, 9593, 9691, 91191};
  int32_t count = 0;
  KitRun run = Run([&] {
    // The range goes past both ends of 1 to 99, to catch numbers accepted outside it.
    for (int32_t n = -2; n <= 102; ++n) {
      for (int32_t code : codes) count += ntValidSig(n, code) ? 1 : 0;
    }
    return true;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // The previous test shows 25 valid pairs, all with codes from this list, so a total of 25 leaves
  // no room for another.
  EXPECT_EQ(count, 25);
}

TEST_F(ValidSignatures, TheTracesShowBothIntegersAndTheResult) {
  KitRun run = Run([] {
    Debugging = 1;
    bool yes = ntValidSig(98, 991);
    bool no = ntValidSig(89, 99);
    Debugging = 0;
    // Both outcomes are needed, since the success and the failure write different exit traces.
    return yes && !no;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_NE(run.debug.find("+ValidSig 98 991"), std::string::npos) << run.debug;
  EXPECT_NE(run.debug.find("-ValidSig true"), std::string::npos) << run.debug;
  EXPECT_NE(run.debug.find("+ValidSig 89 99"), std::string::npos) << run.debug;
  EXPECT_NE(run.debug.find("-ValidSig  ---- false"), std::string::npos) << run.debug;
}

}  // namespace
}  // namespace mox::testing
