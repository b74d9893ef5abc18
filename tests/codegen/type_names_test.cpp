// Type names of generated code and the type questions: the type word of
// every type and by-reference kind with its decorations, the folding width,
// type codes of variables, conversions, the type of a variable and the test
// for tree-valued expressions.
#include <string>
#include <vector>

#include "compiler/codegen/names/type_names.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntcastype;
using codegen::ntgetvartype;
using codegen::ntistree;
using codegen::ntshowtype;
using codegen::ntTypeNameSize;
using codegen::nttypenum;
using codegen::nttypesufix;

using TypeNames = NamesTest;

// Checks the type helpers by running small calls on trees parsed from text and comparing what each
// call wrote, returned and left in the layout cells. Apart from the test of failures that end the
// compile, the tests queue their calls in a vector, hand them to WriteEach and match result i to
// table row i, so queue and table must keep the same order. A call passes values out through the
// out and tree members of its Written, whose meaning differs from test to test. The number 33
// stands for a declared type throughout: it is written like an int but keeps its own code.
constexpr int32_t kDeclared = 33;  // a declared type: the string id of its name

// One type with its expected code and words. The words leave out the leading blank, the line end
// and "private", which the test adds itself, but include the trailing blank.
struct TypeRow {
  const char* type;  // the type tree
  int32_t code;
  const char* words[4];  // refkind 0, -1, -3, 1
};
const TypeRow kTypeRows[] = {
    {"ty[1]", 1, {"int ", "_int_ ", "final _int_ ", "int "}},
    {"ty[2]", 2, {"boolean ", "_bool_ ", "final _bool_ ", "bool "}},
    {"ty[3]", 3, {"tree ", "_tree_ ", "final _tree_ ", "tree "}},
    {"ty[4]", 4, {"settt ", "_sett_ ", "final _sett_ ", "sett "}},
    {"ty[5]", 5, {"table ", "_table_ ", "final _table_ ", "table "}},
    {"ty[6]", 6, {"strn ", "_strn_ ", "final _strn_ ", "strn "}},
    {"ty[33]", kDeclared, {"int ", "_int_ ", "final _int_ ", "int "}},
};
// Parallel to TypeRow::words: position k here selects words[k]. A new kind needs a word in each
// row and a higher bound in the loop that counts to 4.
constexpr int32_t kRefKinds[] = {0, -1, -3, 1};

TEST_F(TypeNames, ShowTypeWritesEachTypeWordWithItsDecorations) {
  struct Case {
    const TypeRow* row;
    int32_t kind;
    bool private_field;
    bool newline;
  };
  // Filled in lockstep with calls, so cases[i] describes rows[i]. The table gives 7 types x 4
  // kinds x 2 x 2 = 112 combinations.
  std::vector<Case> cases;
  std::vector<RowCall> calls;
  for (const TypeRow& row : kTypeRows) {
    for (int32_t kind = 0; kind < 4; ++kind) {
      for (bool private_field : {false, true}) {
        for (bool newline : {false, true}) {
          cases.push_back({&row, kind, private_field, newline});
          // Captures by value because the call runs only after the loops have ended, when the loop
          // variables are gone.
          calls.push_back([=](Written& w) {
            LocalInt code;
            bool ok = ntshowtype(private_field, newline, kRefKinds[kind], &code, ReadTree(row.type));
            w.out = code.value;
            return ok;
          });
        }
      }
    }
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string what = std::string(c.row->type) + " refkind " + std::to_string(kRefKinds[c.kind]) +
                       (c.private_field ? " private" : "") + (c.newline ? " newline" : "");
    // The order matters: line end, blank, "private", then the word. For ty[2] with refkind -3 and
    // both flags set this gives "\n private final _bool_ ".
    std::string text = std::string(c.newline ? "\n" : "") + " " + (c.private_field ? "private " : "") +
                       c.row->words[c.kind];
    EXPECT_TRUE(rows[i].ok) << what;
    EXPECT_EQ(rows[i].text, text) << what;
    EXPECT_EQ(rows[i].out, c.row->code) << what;
    // Only the blank of ntMaybeSpace moves the column, a line end included.
    EXPECT_EQ(rows[i].cells, (LayoutCells{0, 0, 11, 0, 2, 1})) << what;
  }
}

TEST_F(TypeNames, ShowTypeRefusesCodesBelowOneAndOtherTrees) {
  std::vector<Written> rows = WriteEach({
      [](Written& w) {
        LocalInt code;
        // A preset no type here uses, so the test can tell a code that was stored from one left
        // alone.
        code.value = -5;
        bool ok = ntshowtype(true, true, -3, &code, ReadTree("ty[1]"));
        w.out = code.value;
        return ok;
      },
      [](Written& w) {
        LocalInt code;
        code.value = -5;
        // A ty without a number has code 0. It is still a type tree, so it gets further than the
        // tf, null and variable operands below.
        bool ok = ntshowtype(true, true, -3, &code, ReadTree("ty"));
        w.out = code.value;
        return ok;
      },
      [](Written&) {
        LocalInt code;
        return ntshowtype(true, true, 0, &code, ReadTree("tf"));
      },
      [](Written&) {
        LocalInt code;
        return ntshowtype(false, false, 0, &code, nullptr);
      },
      [](Written&) {
        LocalInt code;
        return ntshowtype(false, false, 0, &code, ReadTree("vr[\"x\"](ty[1])"));
      },
      [](Written&) {
        LocalInt code;
        // Sets the no-blank cell first, so the leading blank is dropped although the type is
        // written as usual.
        return fnputat(kLayoutNoBlank, 1) && ntshowtype(false, false, 0, &code, ReadTree("ty[2]"));
      },
  });
  // Stops the test here if a call is added or lost, since the checks below use fixed indexes.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(rows[0].text, "\n private final _int_ ");
  EXPECT_EQ(rows[0].cells[kLayoutNoBlank], 1);
  EXPECT_EQ(rows[0].out, 1);
  // Code 0: what comes before the type word, then false, and no code.
  EXPECT_FALSE(rows[1].ok);
  // The decorations, up to the opening underscore, are already out when the code is refused. A
  // caller that gets false can therefore not assume that nothing was written.
  EXPECT_EQ(rows[1].text, "\n private final _");
  EXPECT_EQ(rows[1].out, -5);
  // These operands are refused before any output: even the tf call, which asks for "private" and a
  // line end, leaves text and layout as they were.
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_FALSE(rows[i].ok) << i;
    EXPECT_EQ(rows[i].text, "") << i;
    EXPECT_EQ(rows[i].cells, kMidLine) << i;
  }
  EXPECT_TRUE(rows[5].ok);
  EXPECT_EQ(rows[5].text, "boolean ") << "no blank when none is needed";
  // The calls start at column 10, so the eight characters of "boolean " are not counted here.
  EXPECT_EQ(rows[5].cells[kLayoutColumn], 10);
}

// The width is a measure for folding, not the length of the written text: ty[33] counts 4 though
// its word is "int", and ty[2] counts 4 though refkind 0 writes "boolean". A variable is measured
// by its type, as the vr row shows.
TEST_F(TypeNames, TypeNameSizeCountsThreeForIntFiveForTableAndFourOtherwise) {
  struct Row {
    const char* type;
    int32_t plain;
  };
  const Row table[] = {{"ty[1]", 3}, {"ty[2]", 4}, {"ty[3]", 4}, {"ty[4]", 4}, {"ty[5]", 5},
                       {"ty[6]", 4}, {"ty[33]", 4}, {"vr[\"x\"](ty[5])", 5}};
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    for (int32_t refkind : {0, -1, -3, 1}) {
      calls.push_back([=](Written& w) {
        LocalInt width;
        bool ok = ntTypeNameSize(ReadTree(row.type), refkind, &width);
        w.out = width.value;
        return ok;
      });
    }
  }
  std::vector<Written> rows = WriteEach(calls);
  // Steps through the rows in the order the nested loops above queued them; both pairs of loops
  // must list the same refkinds in the same order.
  size_t i = 0;
  for (const Row& row : table) {
    for (int32_t refkind : {0, -1, -3, 1}) {
      EXPECT_TRUE(rows[i].ok) << row.type << " " << refkind;
      // Any negative refkind adds a single column: ty[5] gives 5 for 0 and 1, and 6 for both -1
      // and -3, although -3 also writes "final".
      EXPECT_EQ(rows[i].out, row.plain + (refkind < 0 ? 1 : 0)) << row.type << " " << refkind;
      EXPECT_EQ(rows[i].text, "") << row.type;
      ++i;
    }
  }
}

// The type sits at a different child in each kind: first in vr, tv and gl, second in sa, third in
// at. The nested at row has an inner type of 1 and expects 6, so the outer node's own type must
// win.
TEST_F(TypeNames, TypeNumReadsTheTypeOfEachVariableKind) {
  struct Row {
    const char* node;
    int32_t code;
  };
  const Row table[] = {
      {"ty[4]", 4},
      {"ty[33]", kDeclared},
      {"vr[\"x\"](ty[2])", 2},
      {"at[\"x\"](-, -, ty[5])", 5},  // children 1 and 2 empty
      {"at[\"x\"](at[\"y\"](-, -, ty[1]), tk[258], ty[6])", 6},
      {"sa[\"x\"](258, ty[6])", 6},
      {"tv[7](ty[3])", 3},
      {"gl[\"x\"](ty[1], 5)", 1},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) calls.push_back(IntOn(nttypenum, row.node));
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].node;
    EXPECT_EQ(rows[i].out, table[i].code) << table[i].node;
  }
}

// Unlike ntshowtype, which returns false for tf, nttypenum ends the compile, so callers must pass
// something that has a type. The constant fails even though its child is a ty[1]. Each node gets
// its own AbortOf because the first failure ends the run.
TEST_F(TypeNames, TypeNumEndsTheCompileOnAnythingWithoutAType) {
  for (const char* node : {"tf", "-", "vr[\"x\"](tf)", "at[\"x\"](-, tk[-1], -)", "cn[1](ty[1])", "\"x\""}) {
    EXPECT_EQ(AbortOf([&] {
                LocalInt code;
                nttypenum(&code, ReadTree(node));
              }),
              "OopsFail !11")
        << node;
  }
  // ntTypeNameSize ends the same way on a free type instead of returning a default width.
  EXPECT_EQ(AbortOf([] {
              LocalInt width;
              ntTypeNameSize(ReadTree("tf"), 0, &width);
            }),
            "OopsFail !11");
}

// A variable is refused even when its type is a ty tree: nttypesufix does not look through to the
// type as nttypenum does.
TEST_F(TypeNames, TypeSufixAcceptsOnlyTypeTreesAndWritesNothing) {
  std::vector<Written> rows = WriteEach({
      [](Written&) { return nttypesufix(0, ReadTree("ty[4]")); },
      [](Written&) { return nttypesufix(0, ReadTree("tf")); },
      [](Written&) { return nttypesufix(0, ReadTree("vr[\"x\"](ty[1])")); },
      [](Written&) { return nttypesufix(0, nullptr); },
  });
  EXPECT_TRUE(rows[0].ok);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i].ok) << i;
  for (const Written& row : rows) {
    EXPECT_EQ(row.text, "");
    EXPECT_EQ(row.cells, kMidLine);
  }
}

// The text is the source word followed by the target word, and is empty when the codes are equal
// or both lie in 3 to 5, which share the word "tree". Codes are compared before words, so 33 to 1
// gives "intint" while 33 to 33 gives nothing. A wanted type of 0 is named "int".
TEST_F(TypeNames, CasTypeNamesTheConversionBetweenTwoTypes) {
  struct Row {
    int32_t code;
    int32_t wanted;
    const char* text;
  };
  const Row table[] = {
      {2, 1, "boolint"}, {3, 1, "treeint"}, {1, 3, "inttree"},        {kDeclared, 1, "intint"},
      {4, 5, ""},        {5, 3, ""},        {3, 4, ""},               {1, 1, ""},
      {kDeclared, kDeclared, ""}, {6, 2, "strbool"}, {1, 6, "intstr"}, {4, 2, "treebool"},
      {2, kDeclared, "boolint"},  {5, 0, "treeint"},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written& w) {
      LocalInt code;
      LocalInt length;
      // Starts at -1 so that an expected length of 0 proves the call stored it.
      length.value = -1;
      bool ok = ntcastype(row.wanted, &code, &length, ReadTree("ty[" + std::to_string(row.code) + "]"));
      w.out = length.value;
      // The tree member only carries the source code as text here, since out is taken by the
      // length. The code comes back unchanged, 33 included.
      w.tree = std::to_string(code.value);
      return ok;
    });
  }
  calls.push_back([](Written&) {
    LocalInt code;
    LocalInt length;
    return ntcastype(1, &code, &length, ReadTree("tf"));
  });
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    const Row& row = table[i];
    std::string what = std::to_string(row.code) + " to " + std::to_string(row.wanted);
    EXPECT_TRUE(rows[i].ok) << what;
    EXPECT_EQ(rows[i].text, row.text) << what;
    EXPECT_EQ(rows[i].out, static_cast<int32_t>(std::string(row.text).size())) << what;
    EXPECT_EQ(rows[i].tree, std::to_string(row.code)) << what;
    EXPECT_EQ(rows[i].cells, kMidLine) << what << ": the caller counts the length";
  }
  EXPECT_FALSE(rows.back().ok);
  EXPECT_EQ(rows.back().text, "");
}

TEST_F(TypeNames, GetVarTypeHandsBackTheVariablesOwnTypeTree) {
  // Which existing tree the result must be, by address: the variable's type child, the node
  // itself, or no tree at all.
  enum Same { kTypeChild, kItself, kNone };
  struct Row {
    const char* node;
    bool ok;
    const char* type;  // the tree handed back
    Same same;         // the very tree it is
  };
  const Row table[] = {
      {"tv[3](ty[1])", true, "ty[1]", kTypeChild},
      {"gl[\"x\"](ty[2], -)", true, "ty[2]", kTypeChild},
      {"at[\"x\"](-, tk[-1], ty[4])", true, "ty[4]", kTypeChild},
      {"vr[\"x\"](tf)", true, "tf", kTypeChild},
      {"sa[\"x\"](258, ty[6])", true, "ty[6]", kTypeChild},
      {"bt", true, "-", kNone},
      {"bt(ca(bt, cn[1](ty[1])), bt, nn[\"no\"])", true, "bt(ca(bt, cn[1](ty[1])), bt, nn[\"no\"])", kItself},
      {"cn[1](ty[1])", false, "", kNone},
      {"-", false, "", kNone},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written& w) {
      // Held for the whole call, with only a share passed on, so that the node and its type child
      // are still alive when the addresses are compared.
      Ref<trees> node = ReadTree(row.node);
      LocalTree type;
      if (!ntgetvartype(&type, node.Share())) return false;
      w.tree = TreeText(type.get());
      Ref<trees> child = codegen::VariableType(node.get());
      // An empty construction succeeds with a null type, so null is an expected result there and
      // not a failure.
      const trees* expected = row.same == kTypeChild ? child.get() : row.same == kItself ? node.get() : nullptr;
      // Compared inside the call because the trees are released when it returns; only the verdict
      // travels out. Equal text would not reveal a copy.
      w.out = type.get() == expected ? 1 : 0;
      return true;
    });
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    const Row& row = table[i];
    EXPECT_EQ(rows[i].ok, row.ok) << row.node;
    // A refused node returned before tree and out were filled, so there is nothing more to check.
    if (!row.ok) continue;
    EXPECT_EQ(rows[i].tree, row.type) << row.node;
    EXPECT_EQ(rows[i].out, 1) << row.node << ": not a copy";
  }
}

// An operand passes by holding the very type tree stored in the symbol table, not an equal one, or
// by having a free type or being a construction with children. A null operand is skipped, but at
// least one must be given, and when both are given both must pass.
TEST_F(TypeNames, IsTreeTestsEachOperandGivenAgainstTheSharedTreeType) {
  struct Row {
    const char* what;
    const char* a;  // "shared": a variable of the table's own tree type
    const char* b;
    bool tree;
  };
  const Row table[] = {
      {"neither operand", nullptr, nullptr, false},
      {"a variable of the shared tree type", "shared", nullptr, true},
      {"the same as the second operand", nullptr, "shared", true},
      {"both", "shared", "shared", true},
      {"both, one an int", "shared", "vr[\"y\"](ty[1])", false},
      {"both, the first an int", "vr[\"y\"](ty[1])", "shared", false},
      {"a ty[3] equal to the shared one but not it", "vr[\"x\"](ty[3])", nullptr, false},
      {"a free type", "tv[4](tf)", nullptr, true},
      {"a construction with children", "bt(ca(bt, cn[1](ty[1])), bt, nn[\"no\"])", nullptr, true},
      {"an empty construction", "bt", nullptr, false},
      {"a constant", "cn[1](ty[3])", nullptr, false},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written&) {
      Ref<trees> shared = ReadTree("ty[3]");
      LocalTree symbols;
      // Builds a table of two types, the second call extending the result of the first. The
      // kTypeTree entry shares its tree with the operands made below, which gives them the
      // identity the test depends on.
      fnlxinto(kTypeInt, nullptr, ReadTree("ty[1]"), 0, &symbols);
      fnlxinto(kTypeTree, symbols.Share(), shared.Share(), 0, &symbols);
      // "shared" has to be built by hand: ReadTree would make a fresh ty[3], which is the case the
      // "equal to the shared one but not it" row expects to be refused.
      auto operand = [&](const char* text) -> Ref<trees> {
        if (text == nullptr) return nullptr;
        if (std::string(text) == "shared") return BuildNode(code::kVr, ReadTree("\"x\""), shared.Share());
        return ReadTree(text);
      };
      return ntistree(symbols.Share(), operand(row.a), operand(row.b));
    });
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    // Here ok is the answer to the question, so false means "not a tree value" and not that the
    // call failed.
    EXPECT_EQ(rows[i].ok, table[i].tree) << table[i].what;
    EXPECT_EQ(rows[i].text, "") << table[i].what;
  }
}

}  // namespace
}  // namespace mox::testing
