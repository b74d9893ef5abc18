// Variable names of generated code: the name form of each kind of variable
// and by-reference kind with its column count, the declarations of each
// kind once per pass, the keys that keep different variables apart, the
// internal failures of nodes without a name or a type, and the trace of
// temporaries with Shift and Control held.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "compiler/codegen/names/declared_names.h"
#include "compiler/codegen/names/variable_names.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_table.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::DeclaredKey;
using codegen::kNoKey;
using codegen::NameForm;
using codegen::ntshovar;
using codegen::ntVarNameLen;
using codegen::ntvarinit;
using codegen::ntvarshow;
using codegen::ShovarFlags;

using VariableNames = NamesTest;

// How the callers of ntshovar declare.
ShovarFlags Uses(int32_t refkind) { return {.refkind = refkind, .tokattrs = true, .nonlocal = true}; }
// A refkind of -3 declares the holder alone, as in " final _int_ vrx_;". The holder enters a key
// of its own, so it is still written in a pass that has already declared the plain vrx.
constexpr ShovarFlags kFinalHolders{.refkind = -3, .tokattrs = true, .stmt = true, .decl = true};
// With nonlocal set, attributes and globals are declared too, which mode 2 skips: x becomes " \n
// int atx=0;" as an attribute and " \n int glx;", without an initialiser, as a global.
constexpr ShovarFlags kSynthesizedLocals{.stmt = true, .decl = true, .nonlocal = true};

// A declaration: the variable, the set before it, the set after it.
using Declare = std::function<bool(Ref<trees>, int32_t, __int__*)>;
// Mode and With bring ntvarshow and ntshovar, whose parameters stand in a different order, to one
// signature, so that a table row can hold either. The tree reference is moved on to the callee.
Declare Mode(int32_t mode) {
  return [mode](Ref<trees> var, int32_t set, __int__* out) { return ntvarshow(std::move(var), mode, set, out); };
}
Declare With(ShovarFlags flags) {
  return [flags](Ref<trees> var, int32_t set, __int__* out) { return ntshovar(flags, set, out, std::move(var)); };
}

// Two declarations in one pass: the first from the empty set, the second
// from the set the first handed back. Two calls each, into `calls`.
struct InOnePass {
  // The node texts are kept as text and parsed inside the calls, because a tree has to be read
  // during the run that uses it.
  const char* first;
  Declare declare_first;
  const char* second;
  Declare declare_second;
};
void AddPasses(const std::vector<InOnePass>& passes, std::vector<RowCall>& calls) {
  // The calls run later, in WriteEach, so the first of a pair leaves its set in a slot that the
  // second reads. The shared pointer keeps the slots alive after this function returns. The order
  // matters: a second call run before its first would find 0, the empty set, and declare again.
  auto sets = std::make_shared<std::vector<int32_t>>(passes.size());
  for (size_t i = 0; i < passes.size(); ++i) {
    const InOnePass& pass = passes[i];
    // The capture copies the InOnePass itself, not the reference to it, so the calls do not depend
    // on the caller's vector of passes.
    calls.push_back([=](Written& w) {
      LocalInt set;
      bool ok = pass.declare_first(ReadTree(pass.first), 0, &set);
      (*sets)[i] = w.out = set.value;
      return ok;
    });
    calls.push_back([=](Written& w) {
      LocalInt set;
      bool ok = pass.declare_second(ReadTree(pass.second), (*sets)[i], &set);
      w.out = set.value;
      return ok;
    });
  }
}

// All five nodes carry the name x, so a difference in the text or the key between them comes from
// the kind of node and not from its name.
constexpr const char* kLocal = "vr[\"x\"](ty[1])";
// The second child decides how an attribute is named: with tk[-1], or none at all, it is written
// atx, while with tk[258] it takes the scanner form sv258x.
constexpr const char* kAttribute = "at[\"x\"](-, tk[-1], ty[1])";
constexpr const char* kTokenAttribute = "at[\"x\"](-, tk[258], ty[1])";
constexpr const char* kScannerValue = "sa[\"x\"](258, ty[1])";
constexpr const char* kGlobal = "gl[\"x\"](ty[1], -)";

TEST_F(VariableNames, EachKindOfUseHasItsNameFormAndColumns) {
  struct Row {
    const char* node;
    // Refkinds 1 and 8 give the same name except for a token attribute, where 8 selects the sa
    // form: " sa258x_.x" instead of " sv258x_.x".
    const char* names[4];  // refkind 0, -1, 1, 8
    // The growth is not always the length of the text. Locals and plain attributes count in full,
    // so " vrname_" adds 8. Token and global names add only 1, for the blank. Temporaries add a
    // flat 6, for " tv12" as for " tv12345_.x".
    int32_t columns[4];    // what the column grows by, the blank before the name included
  };
  // Some nodes have a free type, tf. That is accepted here because a use writes no type word;
  // declaring such a node ends the compile with OopsFail !11.
  const Row table[] = {
      {kLocal, {" vrx", " vrx_", " vrx_.x", " vrx_.x"}, {4, 5, 7, 7}},
      {kAttribute, {" atx", " atx_", " atx_.x", " atx_.x"}, {4, 5, 7, 7}},
      {"at[\"x\"](-, -, ty[1])", {" atx", " atx_", " atx_.x", " atx_.x"}, {4, 5, 7, 7}},
      {kTokenAttribute, {" sv258x", " sv258x_", " sv258x_.x", " sa258x_.x"}, {1, 1, 1, 1}},
      {kScannerValue, {" sv258x", " sv258x_", " sv258x_.x", " sv258x_.x"}, {1, 1, 1, 1}},
      {"tv[12](ty[1])", {" tv12", " tv12_", " tv12_.x", " tv12_.x"}, {6, 6, 6, 6}},
      {"tv[12345](tf)", {" tv12345", " tv12345_", " tv12345_.x", " tv12345_.x"}, {6, 6, 6, 6}},
      {kGlobal, {" glx", " glx_", " glx_.x", " glx_.x"}, {1, 1, 1, 1}},
      {"vr[\"name\"](tf)", {" vrname", " vrname_", " vrname_.x", " vrname_.x"}, {7, 8, 10, 10}},
  };
  // The order must match the columns of Row, since the checks below pair kRefKinds[k] with
  // names[k] and columns[k].
  constexpr int32_t kRefKinds[] = {0, -1, 1, 8};
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    for (int32_t refkind : kRefKinds) {
      calls.push_back([=](Written& w) {
        LocalInt set;
        bool ok = ntshovar(Uses(refkind), 0, &set, ReadTree(row.node));
        w.out = set.value;
        return ok;
      });
    }
  }
  std::vector<Written> rows = WriteEach(calls);
  // One index runs through all results in the order the calls were added, four to a row: row 2
  // with refkind 1 is result 2 * 4 + 2 = 10.
  size_t i = 0;
  for (const Row& row : table) {
    for (size_t k = 0; k < 4; ++k, ++i) {
      std::string what = std::string(row.node) + " refkind " + std::to_string(kRefKinds[k]);
      EXPECT_TRUE(rows[i].ok) << what;
      EXPECT_EQ(rows[i].text, row.names[k]) << what;
      EXPECT_EQ(rows[i].cells, (LayoutCells{0, 0, 10 + row.columns[k], 0, 2, 1})) << what;
      // The call started from set 0, so a set other than 0 shows that the key was added even
      // though this was a use and not a declaration.
      EXPECT_NE(rows[i].out, 0) << what << ": the key is in the set handed back";
    }
  }
}

// The declarations of each kind, each written once: the second call with
// the set the first handed back writes nothing and keeps the set.
TEST_F(VariableNames, DeclarationsAreWrittenOncePerPass) {
  struct Row {
    const char* what;
    const char* node;
    Declare declare;
    const char* text;
  };
  // With the same local x, the type code alone selects the word and the initialiser: 2 gives
  // "boolean" and "=false", while trees and tables get no initialiser. Code 33, a declared type,
  // is written as an int. One call for a token attribute writes three variables: sa258x, sv258x
  // and the holder sv258x_.
  const Row table[] = {
      {"an int local", kLocal, Mode(2), " \n int vrx=0;"},
      {"a bool local", "vr[\"x\"](ty[2])", Mode(2), " \n boolean vrx=false;"},
      {"a tree local", "vr[\"x\"](ty[3])", Mode(2), " \n tree vrx;"},
      {"a set local", "vr[\"x\"](ty[4])", Mode(2), " \n settt vrx=0;"},
      {"a table local", "vr[\"x\"](ty[5])", Mode(2), " \n table vrx;"},
      {"a str local", "vr[\"x\"](ty[6])", Mode(2), " \n strn vrx=0;"},
      {"a local of a declared type", "vr[\"x\"](ty[33])", Mode(2), " \n int vrx=0;"},
      {"temporary 3", "tv[3](ty[1])", Mode(2), " \n int tv3; final _int_ tv3_;"},
      {"a tree temporary", "tv[3](ty[3])", Mode(2), " \n tree tv3; final _tree_ tv3_;"},
      {"the token attribute x of token 258", kTokenAttribute, Mode(2),
       " \n private int sa258x;\n private int sv258x; private final _int_ sv258x_;"},
      {"a token value", kScannerValue, Mode(2), " \n private int sv258x; private final _int_ sv258x_;"},
      {"a local in a list", kLocal, Mode(3), " int vrx,"},
      {"an attribute in a list: its line end", kAttribute, Mode(3), " \n int atx,"},
      {"a local listed as a use", kLocal, Mode(-2), " vrx,"},
      {"a local as a plain use", kLocal, Mode(5), " vrx"},
      {"a final holder", kLocal, With(kFinalHolders), " final _int_ vrx_;"},
      {"a set's final holder", "vr[\"x\"](ty[4])", With(kFinalHolders), " final _sett_ vrx_;"},
      {"a synthesized attribute's local", kAttribute, With(kSynthesizedLocals), " \n int atx=0;"},
      {"a global", kGlobal, With(kSynthesizedLocals), " \n int glx;"},
      {"a bool global", "gl[\"x\"](ty[2], -)", With(kSynthesizedLocals), " \n boolean glx;"},
  };
  std::vector<InOnePass> passes;
  // Each row is paired with itself. Its text is parsed again for the second call, so the variable
  // has to be recognised by its key and not by the identity of its node.
  for (const Row& row : table) passes.push_back({row.node, row.declare, row.node, row.declare});
  std::vector<RowCall> calls;
  AddPasses(passes, calls);
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    const Written& first = rows[2 * i];
    const Written& again = rows[2 * i + 1];
    EXPECT_TRUE(first.ok) << table[i].what;
    EXPECT_EQ(first.text, table[i].text) << table[i].what;
    EXPECT_NE(first.out, 0) << table[i].what;
    EXPECT_TRUE(again.ok) << table[i].what;
    EXPECT_EQ(again.text, "") << table[i].what << ", declared again";
    EXPECT_EQ(again.out, first.out) << table[i].what << ", declared again";
    // Writing nothing includes the layout: a stray blank or line end before the key is checked
    // would move these cells.
    EXPECT_EQ(again.cells, kMidLine) << table[i].what << ", declared again";
  }
}

TEST_F(VariableNames, WhatIsNotDeclaredInAPassKeepsTheSet) {
  struct Row {
    const char* what;
    const char* node;
    int32_t mode;
  };
  // Skipping depends on the mode together with the kind. The same temporary is declared in mode 2,
  // the same local is written in modes 2, 3, 5 and -2, and the global is written once the nonlocal
  // flag is set.
  const Row table[] = {
      {"an attribute outside scanner rules", kAttribute, 2},
      {"an inherited attribute", "at[\"x\"](-, -, ty[1])", 2},
      {"a global", kGlobal, 2},
      {"a global listed", kGlobal, 3},
      {"a local in the mode of variable discovery", kLocal, -4},
      {"a temporary in mode 0", "tv[3](ty[1])", 0},
      {"a local in mode 4", kLocal, 4},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written& w) {
      LocalInt set;
      // Starting from 257 rather than 0 tells a set that was handed through from one that was
      // emptied or given another key.
      bool ok = ntvarshow(ReadTree(row.node), row.mode, 257, &set);
      w.out = set.value;
      return ok;
    });
  }
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    // Leaving a variable out counts as success, so a walk goes on to the next one.
    EXPECT_TRUE(rows[i].ok) << table[i].what;
    EXPECT_EQ(rows[i].text, "") << table[i].what;
    EXPECT_EQ(rows[i].out, 257) << table[i].what;
    EXPECT_EQ(rows[i].cells, kMidLine) << table[i].what;
  }
}

TEST_F(VariableNames, VarInitWritesTheInitialiserOfAPlainStatementAndItsSeparator) {
  struct Row {
    int32_t refkind;
    bool listed;
    bool stmt;
    bool decl;
    int32_t code;
    const char* text;
  };
  // An initialiser needs all of refkind 0, not listed, stmt and decl; dropping one of them leaves
  // the bare separator. Without stmt there is no separator either. Code 0 is accepted here and
  // gives ";", although a declaration of that type fails earlier for want of a type word.
  const Row table[] = {
      {0, false, true, true, 1, "=0;"},  {0, false, true, true, 2, "=false;"}, {0, false, true, true, 3, ";"},
      {0, false, true, true, 4, "=0;"},  {0, false, true, true, 5, ";"},       {0, false, true, true, 6, "=0;"},
      {0, false, true, true, 33, "=0;"}, {0, false, true, true, 0, ";"},       {-1, false, true, true, 1, ";"},
      {1, false, true, true, 1, ";"},    {0, false, true, false, 1, ";"},      {0, true, true, true, 1, ","},
      {0, false, false, true, 1, ""},    {0, true, false, false, 1, ""},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written&) {
      // The tree stays ty[1] in every row while the code varies, so the initialiser must follow
      // the code: code 3 gives ";" even with an int type node.
      return ntvarinit(ReadTree("ty[1]"), row.refkind, row.listed, row.stmt, row.decl, row.code);
    });
  }
  std::vector<Written> rows = WriteEach(calls, {0, -1, 10, 0, 2, 1});
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << i;
    // The blank belongs to the comma of a list, so the last row, which is listed but has no stmt,
    // expects neither.
    EXPECT_EQ(rows[i].text, std::string(table[i].text) + (table[i].listed && table[i].stmt ? " " : "")) << i;
  }
}

TEST_F(VariableNames, VarNameLenCountsThePrefixAndTheName) {
  struct Row {
    const char* node;
    int32_t length;
  };
  // Names count their two-letter prefix, so "name" gives 2 + 4 = 6. A temporary adds its digits up
  // to a total of 6: 999 gives 5, and both 1000 and 123456 give 6. A ca node is measured by its
  // first child, here vrab with 4. Globals, scanner values and constants give a fixed 5.
  const Row table[] = {
      {kLocal, 3},         {"vr[\"name\"](ty[1])", 6}, {kAttribute, 3},     {"tv[9](ty[1])", 3},
      {"tv[10](ty[1])", 4}, {"tv[99](ty[1])", 4},      {"tv[100](ty[1])", 5}, {"tv[999](ty[1])", 5},
      {"tv[1000](ty[1])", 6}, {"tv[123456](ty[1])", 6}, {"ca(vr[\"ab\"](ty[1]), mt(cn[1](ty[2]), -))", 4},
      {kGlobal, 5},        {kScannerValue, 5},          {"cn[1](ty[1])", 5},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) calls.push_back(IntOn(ntVarNameLen, row.node));
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].node;
    EXPECT_EQ(rows[i].out, table[i].length) << table[i].node;
    EXPECT_EQ(rows[i].text, "") << table[i].node;
  }
}

// Pairs of different variables whose keys once coincided, and pairs that
// are one variable: declared in one pass, each different one is written.
TEST_F(VariableNames, DifferentVariablesAreDeclaredInOnePassAndOneNameOnce) {
  struct Row {
    const char* what;
    const char* first;
    Declare declare_first;
    const char* second;
    Declare declare_second;
    const char* second_text;  // "" when it is the first variable again
  };
  // Names: y has id 30, x id 33 (entered in this order).
  const Row table[] = {
      {"temporary 20 and the local of id 30", "vr[\"y\"](ty[1])", Mode(2), "tv[20](ty[1])", Mode(2),
       " \n int tv20; final _int_ tv20_;"},
      {"temporary 40 and the holder of the local of id 30", "vr[\"y\"](ty[1])", With(kFinalHolders),
       "tv[40](ty[1])", Mode(2), " \n int tv40; final _int_ tv40_;"},
      {"token 60's attribute y and the local of id 33", "at[\"y\"](-, tk[60], ty[1])", Mode(2), kLocal, Mode(2),
       " \n int vrx=0;"},
      {"token 60's value y and the local of id 33", "sa[\"y\"](60, ty[1])", Mode(2), kLocal, Mode(2),
       " \n int vrx=0;"},
      {"token 80's attribute y and the holder of the local of id 33", "at[\"y\"](-, tk[80], ty[1])", Mode(2),
       kLocal, With(kFinalHolders), " final _int_ vrx_;"},
      {"token 80's attribute y and token 20's attribute x", "at[\"y\"](-, tk[80], ty[1])", Mode(2),
       "at[\"x\"](-, tk[20], ty[1])", Mode(2),
       " \n private int sa20x;\n private int sv20x; private final _int_ sv20x_;"},
      {"temporary 278 and token 258's value y", "tv[278](ty[1])", Mode(2), "sa[\"y\"](258, ty[1])", Mode(2),
       " \n private int sv258y; private final _int_ sv258y_;"},
      {"a local and its holder", kLocal, Mode(2), kLocal, With(kFinalHolders), " final _int_ vrx_;"},
      {"a local, then the attribute of its name", kLocal, Mode(2), kAttribute, With(kSynthesizedLocals), ""},
      {"a local, then the global of its name", kLocal, Mode(2), kGlobal, With(kSynthesizedLocals), ""},
      {"a token attribute, then its value", kTokenAttribute, Mode(2), kScannerValue, Mode(2), ""},
  };
  int32_t y = 0;
  int32_t x = 0;
  // The names must be entered before any pass parses its nodes, because ids follow the order of
  // entry and the rows rely on y being 30 and x being 33. This call also shifts the results of the
  // passes by one.
  std::vector<RowCall> calls = {[&](Written&) {
    y = StringId("y");
    x = StringId("x");
    return true;
  }};
  std::vector<InOnePass> passes;
  for (const Row& row : table) passes.push_back({row.first, row.declare_first, row.second, row.declare_second});
  AddPasses(passes, calls);
  std::vector<Written> rows = WriteEach(calls);
  // These are assertions because the rows test nothing with other ids. At 20 per id, y stands at
  // 600 and x at 660, and the tokens are chosen so that plain sums meet: 600 + 60 is x itself, 600
  // + 80 is x's holder at 680, and so is 660 + 20 for token 20.
  ASSERT_EQ(y, 30);
  ASSERT_EQ(x, 33);
  for (size_t i = 0; i < std::size(table); ++i) {
    const Written& first = rows[2 * i + 1];
    const Written& second = rows[2 * i + 2];
    EXPECT_TRUE(first.ok && second.ok) << table[i].what;
    // If the first variable had not been declared, a second one that was written would prove
    // nothing about their keys.
    EXPECT_NE(first.text, "") << table[i].what;
    EXPECT_EQ(second.text, table[i].second_text) << table[i].what;
    // An empty text means that both share one key. A local, an attribute and a global of one name
    // do so, because the plain key is made from the name and not from the kind; a second
    // declaration of that name is dropped.
    if (*table[i].second_text == '\0') {
      EXPECT_EQ(second.out, first.out) << table[i].what;
    } else {
      EXPECT_NE(second.out, first.out) << table[i].what;
    }
  }
}

TEST_F(VariableNames, KeysAreApartAcrossKindsAndBelowTwoToTheTwentyFour) {
  // The largest string id the table gives.
  int32_t largest = 0;
  KitRun run = Run([&] {
    // New names are entered until the string table is nearly full, stopping short of its end so
    // that the table does not overflow. The last id is then close to the largest a key must be
    // able to hold.
    for (int32_t n = 0; EndStrs + 5 < kStringIndexWords; ++n) largest = StringId("n" + std::to_string(n));
    return largest > 0;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // Ids go up in steps of 3. The two assertions make sure that largest and largest - 3 below are
  // valid ids at the top of the range.
  ASSERT_EQ(largest % 3, 0);
  ASSERT_GT(largest, kStringIndexWords - 9);

  std::vector<int32_t> names = {0, 30, 33, 36, 60, 600, 3000, largest - 3, largest};
  // 1023 is the highest token number that gets a key; 1024 is refused below.
  std::vector<int32_t> tokens = {0, 2, 3, 20, 40, 60, 80, 258, 1000, 1023};
  // 600 is also the plain key of id 30, so a temporary whose bare number served as its key would
  // collide with that name.
  std::vector<int32_t> temporaries = {0, 1, 20, 40, 580, 600, 12000, 614400, 5000000};
  std::set<int32_t> keys;
  size_t made = 0;
  // Inserting fails on a key already present, which names the colliding entry at once. In all, 9
  // names with 2 + 10 forms each and 9 temporaries make 117 keys.
  auto add = [&](int32_t key, const std::string& what) {
    EXPECT_GE(key, 0) << what;
    EXPECT_LT(key, 1 << 24) << what;
    EXPECT_TRUE(keys.insert(key).second) << what << " shares key " << key;
    ++made;
  };
  for (int32_t name : names) {
    add(DeclaredKey(NameForm::kPlain, name), "plain " + std::to_string(name));
    add(DeclaredKey(NameForm::kHolder, name), "holder " + std::to_string(name));
    for (int32_t token : tokens) {
      add(DeclaredKey(NameForm::kTokenForm, name, token),
          "token form " + std::to_string(name) + " of " + std::to_string(token));
    }
  }
  for (int32_t n : temporaries) add(DeclaredKey(NameForm::kTemporary, n), "temporary " + std::to_string(n));
  EXPECT_EQ(keys.size(), made);
  // A name keeps its key for its plain forms, as it always had.
  EXPECT_EQ(DeclaredKey(NameForm::kPlain, 30), 600);
  EXPECT_EQ(DeclaredKey(NameForm::kHolder, 30), 620);

  // Outside the ranges: no key.
  EXPECT_EQ(DeclaredKey(NameForm::kPlain, -3), kNoKey);
  // The refused values separate the conditions: -3 is a multiple of 3 and fails by its sign, while
  // 31 lies within the range and fails because ids are multiples of 3.
  EXPECT_EQ(DeclaredKey(NameForm::kPlain, 31), kNoKey) << "not a string id";
  EXPECT_EQ(DeclaredKey(NameForm::kHolder, kStringIndexWords), kNoKey);
  EXPECT_EQ(DeclaredKey(NameForm::kTokenForm, 30, 1024), kNoKey);
  EXPECT_EQ(DeclaredKey(NameForm::kTokenForm, 30, -1), kNoKey);
  EXPECT_EQ(DeclaredKey(NameForm::kTemporary, -1), kNoKey);
  EXPECT_EQ(DeclaredKey(NameForm::kTemporary, 1 << 24), kNoKey);
}

TEST_F(VariableNames, NodesWithoutANameOrAKeyEndTheCompileWithOopsFail8) {
  struct Row {
    const char* node;
    ShovarFlags flags;
  };
  // The first three nodes have no variable name at all. The last two have one but no key: token
  // 1024 is just past the range and the temporary's number is negative. Both cases end in the same
  // failure.
  const Row table[] = {
      {"cn[1](ty[1])", Uses(0)},
      {"-", Uses(0)},
      {"ty[1]", {.stmt = true, .decl = true}},
      {"at[\"x\"](-, tk[1024], ty[1])", Uses(0)},
      {"tv[-2](ty[1])", Uses(0)},
  };
  for (const Row& row : table) {
    EXPECT_EQ(AbortOf([&] {
                LocalInt set;
                ntshovar(row.flags, 0, &set, ReadTree(row.node));
              }),
              "OopsFail !8")
        << row.node;
  }
}

TEST_F(VariableNames, ADeclarationWhoseTypeHasNoWordEndsTheCompileWithOopsFail11) {
  struct Row {
    const char* what;
    const char* node;
    Declare declare;
  };
  // These nodes have a valid name and key, so they get past OopsFail !8 and fail only when the
  // type word is needed. A free type, code 0 and a missing type child are treated alike, and so is
  // a list entry in mode 3, which also writes the type.
  const Row table[] = {
      {"a temporary whose type is still free", "tv[3](tf)", Mode(2)},
      {"a temporary of type code 0", "tv[3](ty)", Mode(2)},
      {"a temporary without a type", "tv[3]", Mode(2)},
      {"a token value whose type is free", "sa[\"x\"](258, tf)", Mode(2)},
      {"a token attribute whose type is free", "at[\"x\"](-, tk[258], tf)", Mode(2)},
      {"a local whose type is free", "vr[\"x\"](tf)", Mode(2)},
      {"a local of type code 0", "vr[\"x\"](ty)", Mode(2)},
      {"a global whose type is free", "gl[\"x\"](tf, -)", With(kSynthesizedLocals)},
      {"a listed attribute whose type is free", "at[\"x\"](-, tk[-1], tf)", Mode(3)},
  };
  for (const Row& row : table) {
    std::string abort = AbortOf([&] {
      LocalInt set;
      row.declare(ReadTree(row.node), 0, &set);
    });
    EXPECT_EQ(abort, "OopsFail !11") << row.what;
  }
}

TEST_F(VariableNames, ShiftAndControlTraceTheKeyOfATemporaryAndTurnTheTraceOff) {
  struct Row {
    int32_t keys;
    bool traced;
  };
  const int32_t key = DeclaredKey(NameForm::kTemporary, 3);
  // The key state must be exactly 6, both keys and nothing else. One key alone (2 or 4) does not
  // trace, and neither does 6 with a further bit set, as in 7 or 22.
  for (const Row& row : {Row{6, true}, Row{2, false}, Row{4, false}, Row{7, false}, Row{6 | 16, false}}) {
    HoldKeys(row.keys);
    // The two switches are copied inside the run, before they are reset to 0 there; -1 marks a
    // copy that was never made.
    int32_t debugging = -1;
    int32_t noisy = -1;
    std::string text;
    KitRun run = Run([&] {
      SetLayout(kMidLine);
      LocalInt set;
      // The set starts with 600 so that the trace has a recognisable member to show. It is not the
      // key of temporary 3, so the declaration is still written.
      fnaddset(600, 0, &set);
      Debugging = 1;
      NoisyScan = 1;
      bool ok = ntvarshow(ReadTree("tv[3](ty[1])"), 2, set.value, &set);
      debugging = Debugging;
      noisy = NoisyScan;
      Debugging = 0;
      NoisyScan = 0;
      return ok;
    });
    ASSERT_TRUE(run.returned) << run.abort_message;
    EXPECT_TRUE(run.result);
    // The generated text is the same whether or not the trace is written.
    EXPECT_EQ(run.output, " \n int tv3; final _int_ tv3_;") << row.keys;
    size_t at = run.debug.find("\ntv");
    if (row.traced) {
      ASSERT_NE(at, std::string::npos) << run.debug;
      // The three characters of "\ntv" are skipped, then the padding blanks; the digits that
      // follow must be the key and not the temporary's number 3.
      std::string after = run.debug.substr(at + 3);
      EXPECT_EQ(after.substr(after.find_first_not_of(' '), std::to_string(key).size()), std::to_string(key))
          << run.debug;
      EXPECT_TRUE(Has(after, "600")) << "the set: " << run.debug;
      EXPECT_EQ(debugging, 0);
      EXPECT_EQ(noisy, 0);
    } else {
      EXPECT_EQ(at, std::string::npos) << row.keys << ": " << run.debug;
      // Without the trace the switch keeps the 1 it was given, so it is the trace itself that
      // turns debugging off.
      EXPECT_EQ(debugging, 1) << row.keys;
    }
  }
}

// The trace shows the flags and the set given, and the set handed back.
TEST_F(VariableNames, ATracedDeclarationShowsItsFlagsAndSets) {
  KitRun run = Run([&] {
    SetLayout(kMidLine);
    Debugging = 1;
    LocalInt set;
    bool ok = ntvarshow(ReadTree(kLocal), 2, 0, &set);
    Debugging = 0;
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  // The flags are those mode 2 stands for, starting with refkind 0, and the next line is the set
  // given, number 0 with no members.
  EXPECT_TRUE(Has(run.debug, ">, 0 false true true true false\n 0{}\n")) << run.debug;
  EXPECT_TRUE(Has(run.debug, "+showtype ")) << run.debug;
  // 600 is the plain key of string id 30. The set handed back and the result are shown just before
  // the line that leaves varshow.
  EXPECT_TRUE(Has(run.debug, "{600} true\n-varshow ")) << run.debug;
  EXPECT_EQ(run.output, " \n int vrx=0;");
}

}  // namespace
}  // namespace mox::testing
