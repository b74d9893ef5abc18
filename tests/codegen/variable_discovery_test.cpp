// Variable discovery: the declarations of a rule body at their first
// defining occurrences, the locals of the synthesized chain and of the
// scanner-action catalogue, the parameters of an error companion and the
// arguments of its calls (the same names in the same order for every shape
// of clause), the small joins, and the internal failure of each walker.
#include <regex>
#include <string>
#include <vector>

#include "compiler/codegen/names/variable_discovery.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/sets/set_ops.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntbldvars;
using codegen::ntervarstree;
using codegen::ntexpnvars;
using codegen::ntfindvars;
using codegen::ntnovar;

// A walk's declarations: the subject and the text the walk writes.
struct Declared {
  const char* what;
  std::string subject;
  std::string text;
};

class VariableDiscovery : public NamesTest {
 protected:
  // Walks each subject in the mode: it writes the row's text and hands
  // back no tree.
  void ExpectDeclared(int32_t mode, const std::vector<Declared>& table);
};

// ntfindvars in a mode on the tree the text describes, from the empty set:
// the set in w.out, the tree in w.tree.
RowCall Find(int32_t mode, std::string body) {
  return [mode, body](Written& w) {
    LocalInt set;
    LocalTree vars;
    bool ok = ntfindvars(mode, nullptr, 0, &set, &vars, ReadTree(body));
    w.out = set.value;
    w.tree = TreeText(vars.get());
    return ok;
  };
}
void VariableDiscovery::ExpectDeclared(int32_t mode, const std::vector<Declared>& table) {
  std::vector<RowCall> calls;
  for (const Declared& row : table) calls.push_back(Find(mode, row.subject));
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].what;
    EXPECT_EQ(rows[i].text, table[i].text) << table[i].what;
    EXPECT_EQ(rows[i].tree, "-") << table[i].what;
  }
}

// The ErrVarTree of mode -3 written by mode -2, as a companion call writes
// its arguments.
RowCall CollectThenPass(std::string body) {
  return [body](Written& w) {
    LocalInt set;
    LocalTree vars;
    bool ok = ntfindvars(-3, nullptr, 0, &set, &vars, ReadTree(body));
    w.tree = TreeText(vars.get());
    LocalInt passed;
    return ntfindvars(-2, nullptr, 0, &passed, nullptr, vars.Take()) && ok;
  };
}

// The names of a parameter or argument list, in order.
std::vector<std::string> ListedNames(const std::string& text) {
  static const std::regex kListed("([A-Za-z0-9_]+),");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), kListed), end; it != end; ++it) names.push_back((*it)[1]);
  return names;
}

// Statements joined into a sequence, the first innermost.
std::string Sequence(const std::vector<std::string>& statements) {
  std::string body = statements.front();
  for (size_t i = 1; i < statements.size(); ++i) body = "ca(" + body + ", " + statements[i] + ")";
  return body;
}

// Trees of a rule body.
constexpr const char* kX = "vr[\"x\"](ty[1])";
constexpr const char* kY = "vr[\"y\"](ty[1])";
constexpr const char* kP = "at[\"p\"](-, -, ty[1])";
constexpr const char* kS = "at[\"s\"](at[\"p\"](-, -, ty[1]), tk[-1], ty[1])";
constexpr const char* kG = "gl[\"g\"](ty[1], -)";

std::string Assign(const std::string& target, const std::string& expression = "cn[1](ty[1])") {
  return "as(" + expression + ", -, " + target + ", sl[3])";
}
// A call of the built-in F with the arguments and receivers given.
std::string Call(const std::vector<std::string>& arguments, const std::vector<std::string>& receivers = {}) {
  auto chain = [](const std::vector<std::string>& items) {
    std::string c = "-";
    for (const std::string& item : items) c = "ar(" + c + ", " + item + ", ty[1])";
    return c;
  };
  return "fn[\"F\"](" + chain(arguments) + ", " + chain(receivers) + ", fn[3], sl[3])";
}
std::string Clause(const std::string& actions) { return "er(" + actions + ", sl[3])"; }

// The body of the rule: x := 1; a token into y; r(x) into a pattern
// (temporary 3); x := 2.
const std::string kAssignX = Assign(kX);
const std::string kTokenY = "tk[258](ar(-, " + std::string(kY) + ", ty[1]), nn[\"T\"])";
const std::string kCallR =
    "nt[\"r\"](ar(-, vr[\"x\"](ty[1]), ty[1]), "
    "ar(-, ca(tv[3](ty[3]), mt(rt(tv[3](ty[3]), 1, 25, -, -, nn[\"vr\"]), -)), ty[3]), -, sl[3])";
const std::string kAssignXAgain = Assign(kX, "cn[2](ty[1])");

// A temporary's final holder ends without the separator's blank.
constexpr const char* kInRuleOrder = " \n int vrx=0; \n int vry=0; final _int_ vry_; \n tree tv3; final _tree_ tv3_;";

TEST_F(VariableDiscovery, Mode2DeclaresEachVariableAtItsFirstDefiningOccurrence) {
  ExpectDeclared(2, {
      {"in the rule's order", Sequence({kAssignX, kTokenY, kCallR, kAssignXAgain}), kInRuleOrder},
      {"the same rule again", Sequence({kAssignX, kTokenY, kCallR, kAssignXAgain}), kInRuleOrder},
      {"the call first: x only read there", Sequence({kCallR, kTokenY, kAssignXAgain, kAssignX}),
       " \n tree tv3; final _tree_ tv3_;\n int vry=0; final _int_ vry_; \n int vrx=0;"},
      {"the token last", Sequence({kAssignXAgain, kCallR, kAssignX, kTokenY}),
       " \n int vrx=0; \n tree tv3; final _tree_ tv3_;\n int vry=0; final _int_ vry_;"},
      {"only reads", Sequence({Call({kX, kP, kG}), "mt(eq(vr[\"y\"](ty[1]), cn[1](ty[1])), -)"}), ""},
      {"an error clause that alone defines a local", Sequence({kAssignX, Clause(Assign(kY))}),
       " \n int vrx=0; \n int vry=0;"},
      {"a local assigned, then received: its holder at the receipt",
       Sequence({kAssignX, "tk[258](ar(-, " + std::string(kX) + ", ty[1]), nn[\"T\"])"}),
       " \n int vrx=0; final _int_ vrx_;"},
      {"an attribute and a global received: not declared",
       "tk[258](ar(ar(-, " + std::string(kS) + ", ty[1]), " + kG + ", ty[1]), nn[\"T\"])", ""},
      {"inside alternatives and loops",
       Sequence({"al(st(" + kAssignX + "), pl(" + kTokenY + "))",
                 "dl[5](do(-, " + Assign("vr[\"w\"](ty[2])") + "), 5, sl[3])"}),
       " \n int vrx=0; \n int vry=0; final _int_ vry_; \n boolean vrw=false;"},
      {"a variable bound by a pattern", "mt(rt(-, 1, 25, vr[\"z\"](ty[3]), -, nn[\"vr\"]), -)",
       " \n tree vrz; final _tree_ vrz_;"},
  });
}

TEST_F(VariableDiscovery, Mode5DeclaresTheSynthesizedLocalsInHeadOrder) {
  ExpectDeclared(5, {
      {"u, v, w", "at[\"w\"](at[\"v\"](at[\"u\"](-, tk[-1], ty[1]), tk[-1], ty[2]), tk[-1], ty[3])",
       " \n int atu=0; \n boolean atv=false; \n tree atw;"},
      {"one attribute", "at[\"u\"](-, tk[-1], ty[4])", " \n settt atu=0;"},
      {"no synthesized attributes", "-", ""},
  });
}

// A call inside an error clause fills its local and temporary receivers
// through their holders: the companion declares them; receivers outside the
// clauses and the clauses' arguments stay out.
TEST_F(VariableDiscovery, Mode6DeclaresTheHoldersOfTheClausesReceivers) {
  ExpectDeclared(6, {
      {"a receiver in a clause", Clause(Call({kX}, {kY})), " final _int_ vry_;"},
      {"the same receiver in two clauses", Sequence({Clause(Call({}, {kY})), Clause(Call({}, {kY}))}),
       " final _int_ vry_;"},
      {"receivers outside the clauses", Sequence({Call({}, {kX}), kTokenY, Clause(Assign(kY))}), ""},
      {"a receiver with a pattern", Clause(kCallR), " final _tree_ tv3_;"},
  });
  // The parameters of the same clauses hold no holder.
  ExpectDeclared(0, {
      {"a receiver in a clause", Clause(Call({kX}, {kY})), " int vrx,int vry,"},
      {"a receiver with a pattern", Clause(kCallR), " int vrx,\n tree tv3,"},
  });
}

// The catalogue's chain: ac[n](older entries, action), the oldest innermost.
TEST_F(VariableDiscovery, AScannerVariableIsDeclaredOnceAtTheOldestEntryThatAssignsIt) {
  const std::string x = "sa[\"x\"](258, ty[1])";
  const std::string y = "sa[\"y\"](259, ty[1])";
  const std::string chain = "ac[3](ac[2](ac[1](-, " + Assign(x) + "), " + Sequence({Assign(y), Assign(x)}) + "), " +
                            Assign(x, "ad(" + x + ", cn[1](ty[1]))") + ")";
  std::vector<Written> rows = WriteEach({Find(2, chain)});
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].text,
            " \n private int sv258x; private final _int_ sv258x_;"
            "\n private int sv259y; private final _int_ sv259y_;");
}

// The companion's parameters (mode 0), the ErrVarTree (mode -3) and the
// arguments of a call (mode -2 on that tree).
TEST_F(VariableDiscovery, ErrorClausesGiveTheParametersTheTreeAndTheArguments) {
  struct Row {
    const char* what;
    std::string body;
    const char* parameters;
    const char* tree;
    const char* arguments;
  };
  const Row table[] = {
      {"no error clauses", Sequence({kAssignX, kTokenY, kCallR}), "", "-", ""},
      {"x, then the inherited p, then x", Sequence({Clause(Call({kX})), kAssignX, Clause(Call({kP, kX}))}),
       " int vrx,\n int atp,", "no(vr[\"x\"](ty[1]), at[\"p\"](-, -, ty[1]))", " vrx,atp,"},
      {"a synthesized attribute", Clause(Call({kS})), " \n int ats,",
       "at[\"s\"](at[\"p\"](-, -, ty[1]), tk[-1], ty[1])", " ats,"},
      {"only globals and constants", Sequence({Clause(Call({kG, "cn[4](ty[1])"})), Clause("ot[$40](sl[3])")}), "",
       "-", ""},
      {"a clause inside a clause", Clause(Sequence({Call({kX}), Clause(Call({kY}))})), " int vrx,int vry,",
       "no(vr[\"x\"](ty[1]), vr[\"y\"](ty[1]))", " vrx,vry,"},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back(Find(0, row.body));
    calls.push_back(Find(-3, row.body));
    calls.push_back(CollectThenPass(row.body));
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    const Written& parameters = rows[3 * i];
    const Written& collected = rows[3 * i + 1];
    const Written& arguments = rows[3 * i + 2];
    EXPECT_TRUE(parameters.ok && collected.ok && arguments.ok) << table[i].what;
    EXPECT_EQ(parameters.text, table[i].parameters) << table[i].what;
    EXPECT_EQ(parameters.tree, "-") << table[i].what;
    EXPECT_EQ(collected.text, "") << table[i].what;
    EXPECT_EQ(collected.tree, table[i].tree) << table[i].what;
    EXPECT_EQ(arguments.text, table[i].arguments) << table[i].what;
  }
}

TEST_F(VariableDiscovery, TheCollectedTreeHoldsTheBodysOwnNodes) {
  std::vector<Written> rows = WriteEach({[](Written& w) {
    Ref<trees> body = ReadTree(Sequence({Clause(Call({kX})), Clause(Call({kP, kX}))}));
    LocalTree vars;
    LocalInt set;
    bool ok = ntfindvars(-3, nullptr, 0, &set, &vars, body.Share());
    // ca(er(fn(ar(-, x)), er(fn(ar(ar(-, p), x))))
    Ref<trees> x = ChildOf(ChildOf(ChildOf(ChildOf(body.get(), 1).get(), 1).get(), 1).get(), 2);
    Ref<trees> p = ChildOf(ChildOf(ChildOf(ChildOf(ChildOf(body.get(), 2).get(), 1).get(), 1).get(), 1).get(), 2);
    w.out = IsCode(vars.get(), code::kNo) && ChildOf(vars.get(), 1).get() == x.get() &&
            ChildOf(vars.get(), 2).get() == p.get();
    return ok;
  }});
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].out, 1) << "no(x node, p node) of the body's own nodes";
}

// For every shape of clause the companion's calls pass what its head
// takes: the same names in the same order.
TEST_F(VariableDiscovery, EveryClauseShapeIsCalledWithTheVariablesItsCompanionTakes) {
  const std::string z = "vr[\"z\"](ty[3])";
  const std::string pattern = "ca(tv[5](ty[3]), mt(rt(tv[5](ty[3]), 1, 25, " + z + ", -, nn[\"vr\"]), -))";
  const std::string construction = "bt[25](ca(ca(bt, " + std::string(kX) + "), " + kY + "), bt, nn[\"vr\"])";
  struct Row {
    const char* what;
    std::string body;
    std::vector<std::string> names;
  };
  const Row table[] = {
      {"reads only", Clause(Call({kX, kP})), {"vrx", "atp"}},
      {"assigns a new local", Sequence({kAssignX, Clause(Assign(kY, kX))}), {"vry"}},
      {"receives from a call", Clause(Call({kX}, {kY})), {"vrx", "vry"}},
      {"binds a pattern variable", Clause(Call({}, {pattern})), {"tv5", "vrz"}},
      {"builds a node from x and y", Clause(Call({construction})), {"vrx", "vry"}},
      {"inside the expression of an assignment",
       Assign(kY, "ca(" + Clause(Call({kX}, {kP})) + ", cn[1](ty[1]))"), {"vrx", "atp"}},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back(Find(0, row.body));
    calls.push_back(CollectThenPass(row.body));
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[2 * i].ok && rows[2 * i + 1].ok) << table[i].what;
    EXPECT_EQ(ListedNames(rows[2 * i].text), table[i].names) << table[i].what << ": " << rows[2 * i].text;
    EXPECT_EQ(ListedNames(rows[2 * i + 1].text), table[i].names) << table[i].what << ": " << rows[2 * i + 1].text;
  }
  EXPECT_EQ(rows[0].text, " int vrx,\n int atp,");
}

TEST_F(VariableDiscovery, JoinsNovarAndEmptyElementLists) {
  struct Row {
    const char* what;
    RowCall call;
    int32_t out;  // 1: the check inside the call held
  };
  auto joined = [](const char* a, const char* b, auto check) {
    return [=](Written& w) {
      Ref<trees> ta = *a ? ReadTree(a) : nullptr;
      Ref<trees> tb = *b ? ReadTree(b) : nullptr;
      LocalTree result;
      bool ok = ntervarstree(ta.Share(), tb.Share(), &result);
      w.out = check(result.get(), ta.get(), tb.get());
      w.tree = TreeText(result.get());
      return ok;
    };
  };
  const Row table[] = {
      {"no tree and no tree", joined("", "", [](const trees* r, const trees*, const trees*) { return !r; }), 1},
      {"x and no tree: x itself", joined(kX, "", [](const trees* r, const trees* a, const trees*) { return r == a; }),
       1},
      {"no tree and y: y itself", joined("", kY, [](const trees* r, const trees*, const trees* b) { return r == b; }),
       1},
      {"x and y: a new no node of both",
       joined(kX, kY,
              [](const trees* r, const trees* a, const trees* b) {
                return IsCode(r, code::kNo) && ChildOf(r, 1).get() == a && ChildOf(r, 2).get() == b;
              }),
       1},
      {"novar on a known key",
       [](Written& w) {
         Ref<trees> x = ReadTree(kX);
         LocalInt once, twice;
         LocalTree first, second;
         bool ok = ntnovar(0, &once, &first, x.Share()) && ntnovar(once.value, &twice, &second, x.Share());
         w.out = first.get() == x.get() && once.value != 0 && twice.value == once.value && !second.get();
         return ok;
       },
       1},
      {"novar: a local and an attribute of one name are one variable",
       [](Written& w) {
         LocalInt once, twice;
         LocalTree second;
         bool ok = ntnovar(0, &once, nullptr, ReadTree(kX)) &&
                   ntnovar(once.value, &twice, &second, ReadTree("at[\"x\"](-, tk[-1], ty[1])"));
         w.out = twice.value == once.value && !second.get();
         return ok;
       },
       1},
      {"novar: a local and the temporary whose number once gave the same key are two",
       [](Written& w) {
         LocalInt once, twice;
         LocalTree second;
         Ref<trees> y = ReadTree(kY);
         std::string temporary = "tv[" + std::to_string(20 * StringId("y") - 580) + "](ty[1])";
         bool ok = ntnovar(0, &once, nullptr, std::move(y)) &&
                   ntnovar(once.value, &twice, &second, ReadTree(temporary));
         w.out = twice.value != once.value && second.get();
         return ok;
       },
       1},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) calls.push_back(row.call);
  // Element lists without a variable, in the declaring and the collecting
  // mode, from a set that holds a key already.
  for (const char* list : {"-", "ca(bt, gl[\"g\"](ty[1], -))", "ca(ca(bt, cn[1](ty[1])), ng(cn[2](ty[1])))"}) {
    for (int32_t mode : {2, -4}) {
      calls.push_back([list, mode](Written& w) {
        LocalInt given, set;
        LocalTree vars;
        fnaddset(600, 0, &given);
        bool ok = ntbldvars(mode, nullptr, given.value, &set, &vars, ReadTree(list));
        w.out = given.value != 0 && set.value == given.value && !vars.get();
        return ok;
      });
    }
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string what = i < std::size(table) ? table[i].what : "bldvars list " + std::to_string(i - std::size(table));
    EXPECT_TRUE(rows[i].ok) << what;
    EXPECT_EQ(rows[i].out, 1) << what;
    EXPECT_EQ(rows[i].text, "") << what;
  }
}

// A walker given a node it does not accept: its code, after its results
// were set to the set it was given and no tree.
constexpr int32_t kGiven = 12345;  // a set id, never read before the failure
struct Refused {
  const char* what;
  bool (*walk)(__int__*, __tree__*, Ref<trees>);
  const char* node;
  const char* message;
};
const Refused kRefused[] = {
    {"FindVarsOnAConstant",
     [](__int__* s, __tree__* t, Ref<trees> n) { return ntfindvars(0, nullptr, kGiven, s, t, std::move(n)); },
     "cn[1](ty[1])", "OopsFail !4"},
    {"ExpnVarsOnAnAssignment",
     [](__int__* s, __tree__* t, Ref<trees> n) { return ntexpnvars(0, nullptr, kGiven, s, t, std::move(n)); },
     "as(cn[1](ty[1]), -, vr[\"x\"](ty[1]), -)", "OopsFail !5"},
    {"BldVarsOnAGlobal",
     [](__int__* s, __tree__* t, Ref<trees> n) { return ntbldvars(0, nullptr, kGiven, s, t, std::move(n)); },
     "gl[\"g\"](ty[1], -)", "OopsFail !6"},
    {"ArgVarsOnAConstant",
     [](__int__* s, __tree__* t, Ref<trees> n) {
       return codegen::ntargvars(0, nullptr, true, kGiven, s, t, std::move(n));
     },
     "cn[1](ty[1])", "OopsFail !7"},
    {"NovarOnAGlobal", [](__int__* s, __tree__* t, Ref<trees> n) { return ntnovar(kGiven, s, t, std::move(n)); },
     "gl[\"g\"](ty[1], -)", "OopsFail !16"},
};

class RefusedNodes : public NamesTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedNodes, EndTheCompileAfterTheResultsAreSet) {
  const Refused& row = GetParam();
  __int__ set{kStackRecord};
  __tree__ vars{kStackRecord};
  set.value = -7;
  EXPECT_EQ(AbortOf([&] {
              PutBox(&vars, ReadTree("cn[9](ty[1])"));
              row.walk(&set, &vars, ReadTree(row.node));
            }),
            row.message);
  EXPECT_EQ(set.value, kGiven) << "the set given";
  EXPECT_EQ(vars.value, nullptr) << "no tree";
  vars.value = nullptr;  // a tree of the ended compile is not released
}

INSTANTIATE_TEST_SUITE_P(Walkers, RefusedNodes, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace mox::testing
