// Parameter lists and function heads of generated code: prototypes and heads
// of parser and transformer rules, the fold of a long head, the empty
// chain's answer, a kind of neither rule; and the check of a call's actual
// attributes against the callee's: its messages and the binding of free
// receiver types.
#include <string>
#include <vector>

#include "compiler/codegen/names/param_lists.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/codegen/names_fixture.h"

namespace mox::testing {
namespace {

using codegen::ntactualformal;
using codegen::ntmakeforward;
using codegen::ntparamlist;

using ParamLists = NamesTest;

// foo's attributes: inherited x (int) and y (tree), synthesized z (bool).
constexpr const char* kFooInherited = "at[\"y\"](at[\"x\"](-, -, ty[1]), -, ty[3])";
// Chains link backwards: the first child holds the attribute before, so the outermost node is the
// last parameter written. In kFooInherited y is the root and x its child, yet the text reads "int
// atx, tree aty". A synthesized attribute is written with underscores around its type and one
// after its name, here "_bool_ atz_".
constexpr const char* kFooSynthesized = "at[\"z\"](-, -, ty[2])";
// Prototypes are written while cell 1 is negative; heads from column 16.
constexpr LayoutCells kPrototype = {0, -1, 0, 0, 0, 0};
constexpr LayoutCells kHead = {0, 0, 16, 0, 0, 0};

// The id is the integer of the tree that the quoted text reads as, so the text must not contain a
// quote itself.
int32_t NameId(const char* text) { return TreeIntOf(ReadTree(std::string("\"") + text + "\"").get()); }

// Reading the names and trees is put off until WriteEach runs the call. The closure copies only
// the pointers to the texts, so these must outlive it; string literals do.
RowCall Forward(const char* name, const char* inh, const char* syn, int32_t kind, bool proto) {
  return [=](Written&) { return ntmakeforward(NameId(name), ReadTree(inh), ReadTree(syn), kind, proto); };
}

// Prototypes put a blank after each comma and end with ");" and a line break; heads have neither.
// Kind 1 appends "tree thetree" as the last parameter, with a comma only when an attribute went
// before. Kind 2 fails after the attributes are written, so its text stops short of the closing
// parenthesis.
TEST_F(ParamLists, PrototypesAndHeadsOfEachRuleKind) {
  struct Row {
    const char* what;
    const char* inh;
    const char* syn;
    int32_t kind;
    bool proto;
    bool ok;
    const char* text;
  };
  const Row table[] = {
      {"parser prototype", kFooInherited, kFooSynthesized, 0, true, true,
       "boolean ntfoo(int atx, tree aty, _bool_ atz_);\n"},
      {"transformer prototype", kFooInherited, kFooSynthesized, 1, true, true,
       "boolean ntfoo(int atx, tree aty, _bool_ atz_, tree thetree);\n"},
      {"parser head", kFooInherited, kFooSynthesized, 0, false, true, "boolean ntfoo(int atx,tree aty,_bool_ atz_)"},
      {"transformer head", kFooInherited, kFooSynthesized, 1, false, true,
       "boolean ntfoo(int atx,tree aty,_bool_ atz_,tree thetree)"},
      {"parser without attributes", "-", "-", 0, false, true, "boolean ntfoo()"},
      {"transformer without attributes", "-", "-", 1, false, true, "boolean ntfoo(tree thetree)"},
      {"bare prototype", "-", "-", 0, true, true, "boolean ntfoo();\n"},
      {"only synthesized", "-", kFooSynthesized, 0, false, true, "boolean ntfoo(_bool_ atz_)"},
      {"only inherited, transformer", kFooInherited, "-", 1, false, true,
       "boolean ntfoo(int atx,tree aty,tree thetree)"},
      {"kind 2", kFooInherited, kFooSynthesized, 2, true, false, "boolean ntfoo(int atx, tree aty, _bool_ atz_"},
      {"kind 2 without attributes", "-", "-", 2, false, false, "boolean ntfoo("},
  };
  for (const Row& row : table) {
    // WriteEach takes one layout for all its calls, and prototypes and heads need different ones,
    // so every row is run on its own.
    std::vector<Written> rows =
        WriteEach({Forward("foo", row.inh, row.syn, row.kind, row.proto)}, row.proto ? kPrototype : kHead);
    // An assertion, since the checks below index rows[0].
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ok, row.ok) << row.what;
    EXPECT_EQ(rows[0].text, row.text) << row.what;
  }
}

// A head that passes column 77 folds, the continuation one deeper than the
// indentation (and the blank before the type word); the same rule's prototype stays on one line.
TEST_F(ParamLists, LongHeadFoldsAndItsPrototypeDoesNot) {
  // The numbers behind the fold: the text through "atalpha_attribute," has 42 characters and
  // through "atbeta_attribute," 64. From column 16 these end at 58 and 80, and 80 is the first
  // past 77, so the break comes after the second parameter.
  const char* inh =
      "at[\"gamma_attribute\"](at[\"beta_attribute\"](at[\"alpha_attribute\"](-, -, ty[1]), -, ty[3]), -, ty[5])";
  const char* syn = "at[\"delta_attribute\"](-, -, ty[2])";
  std::vector<Written> head = WriteEach({Forward("long_rule", inh, syn, 0, false)}, kHead);
  std::vector<Written> proto = WriteEach({Forward("long_rule", inh, syn, 0, true)}, kPrototype);
  EXPECT_EQ(head[0].text,
            "boolean ntlong_rule(int atalpha_attribute,tree atbeta_attribute,\n"
            "   table atgamma_attribute,_bool_ atdelta_attribute_)");
  EXPECT_EQ(proto[0].text,
            "boolean ntlong_rule(int atalpha_attribute, tree atbeta_attribute, table atgamma_attribute, "
            "_bool_ atdelta_attribute_);\n");
}

// The answer is true when the list wrote a parameter or when the comma flag came in true. An empty
// chain therefore hands the flag back unchanged, while a chain with an attribute answers true
// either way and uses the flag only to decide on the leading comma.
TEST_F(ParamLists, WrittenTellsWhetherAParameterWentBefore) {
  struct Row {
    const char* chain;
    bool comma;
    const char* text;
    bool written;
  };
  const Row table[] = {
      {"-", false, "", false},
      {"-", true, "", true},
      {"at[\"x\"](-, -, ty[1])", false, "_int_ atx_", true},
      {"at[\"x\"](-, -, ty[1])", true, ",_int_ atx_", true},
  };
  std::vector<RowCall> calls;
  for (const Row& row : table) {
    calls.push_back([=](Written& w) {
      // The holder lives only as long as this call, so its answer is copied to w.out for the
      // checks after the run.
      LocalBool written;
      bool ok = ntparamlist(-2, row.comma, &written, ReadTree(row.chain));
      w.out = written.value ? 1 : 0;
      return ok;
    });
  }
  // Added last so that the results before it keep the indices of the table; the loop below stops
  // at the table's size and this one is checked through back().
  calls.push_back([](Written&) { return ntparamlist(0, false, nullptr, ReadTree("vr[\"x\"](ty[1])")); });
  std::vector<Written> rows = WriteEach(calls, {0, 0, 1, 0, 0, 1});
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_TRUE(rows[i].ok) << table[i].chain;
    EXPECT_EQ(rows[i].text, table[i].text) << table[i].chain;
    EXPECT_EQ(rows[i].out, table[i].written ? 1 : 0) << table[i].chain;
  }
  EXPECT_FALSE(rows.back().ok) << "a subject that is no chain";
  EXPECT_EQ(rows.back().text, "");
}

// The callee's formal chain x (int), y (tree) unless a row gives another.
constexpr const char* kFormalXY = "at[\"y\"](at[\"x\"](-, -, ty[1]), -, ty[3])";
constexpr const char* kFormalX = "at[\"x\"](-, -, ty[1])";

// An actual chain links backwards like a formal one. In the second row the ar nodes carry the free
// type tf while their receivers already have the formal types, int for x and tree for y; that
// counts as a match.
TEST_F(ParamLists, MatchingActualsPassSilently) {
  const char* actuals[][2] = {
      {kFormalXY, "ar(ar(-, -, ty[1]), -, ty[3])"},
      {kFormalXY, "ar(ar(-, vr[\"v\"](ty[1]), tf), ca(tv[4](ty[3]), -), tf)"},
      {"-", "-"},
  };
  std::vector<RowCall> calls;
  for (const auto& a : actuals) {
    calls.push_back(
        [=](Written&) { return ntactualformal(ReadTree(a[0]), NameId("callee"), NameId("caller"), ReadTree(a[1])); });
  }
  calls.push_back([](Written&) {
    return ntactualformal(ReadTree(kFormalX), NameId("callee"), NameId("caller"), ReadTree("vr[\"v\"](ty[1])"));
  });
  std::vector<Written> rows = WriteEach(calls);
  for (size_t i = 0; i < std::size(actuals); ++i) {
    EXPECT_TRUE(rows[i].ok) << actuals[i][1];
    EXPECT_EQ(rows[i].text, "") << actuals[i][1];
  }
  EXPECT_FALSE(rows.back().ok) << "a head that is no ar node fails without a message";
  EXPECT_EQ(rows.back().text, "");
}

// The verb in a mismatch message tells the cases apart: "called" for a type that differs from the
// formal's, "calling" for a variable against a formal without a type, "calls" for a temporary
// against such a formal. In the count rows the outermost types agree, as ty[3] does with y, so
// only the number of attributes can fail.
TEST_F(ParamLists, EachMismatchEndsTheCompileWithItsMessage) {
  struct Row {
    const char* what;
    const char* formal;
    const char* actual;
    const char* message;
  };
  const Row table[] = {
      {"too few", kFormalXY, "ar(-, -, ty[3])", "too few actual attributes, calling callee"},
      {"too many, plain variable", kFormalX, "ar(ar(-, vr[\"v\"](ty[1]), tf), -, ty[1])",
       "too many actual attributes, calling callee"},
      {"too many, temporary", kFormalX, "ar(ar(-, ca(tv[4](ty[1]), -), tf), -, ty[1])",
       "too many actual attributes, calling callee"},
      {"too many, other actual", kFormalX, "ar(ar(-, -, ty[1]), -, ty[1])",
       "too many actual attributes, calling callee"},
      {"another type", kFormalX, "ar(-, -, ty[2])", "attribute type mismatch, caller called callee"},
      {"receiver typed otherwise", kFormalX, "ar(-, vr[\"v\"](ty[2]), tf)",
       "attribute type mismatch, caller called callee"},
      {"temporary typed otherwise", kFormalX, "ar(-, ca(tv[4](ty[6]), -), tf)",
       "attribute type mismatch, caller called callee"},
      {"free variable, formal without a type", "at[\"x\"](-, -, -)", "ar(-, vr[\"v\"](ty[1]), tf)",
       "attribute type mismatch, caller calling callee"},
      {"free temporary, formal without a type", "at[\"x\"](-, -, -)", "ar(-, ca(tv[4](ty[1]), -), tf)",
       "attribute type mismatch, caller calls callee"},
  };
  for (const Row& row : table) {
    // A mismatch ends the whole compile, so each row needs its own run; calls queued after it in a
    // shared one would not be reached.
    KitRun run = Run([&] {
      SetLayout(kMidLine);
      ntactualformal(ReadTree(row.formal), NameId("callee"), NameId("caller"), ReadTree(row.actual));
      return true;
    });
    EXPECT_FALSE(run.returned) << row.what;
    // Only the end of the output is compared: the message must come last and start on a new line.
    EXPECT_TRUE(run.output.ends_with(std::string("\n") + row.message)) << row.what << ": " << run.output;
  }
}

// A receiver's free type is bound in place: every node that shares that type
// tree sees the formal type.
TEST_F(ParamLists, FreeReceiverTypeIsBoundToTheFormalType) {
  std::string seen;
  std::vector<Written> rows = WriteEach({[&](Written&) {
    Ref<trees> free = ReadTree("tf");
    // This node is not part of the actual chain and shares only the type tree with it. A change
    // seen here shows that the binding altered the shared tree itself and did not just replace the
    // type in the receiver.
    Ref<trees> holder = BuildNode(code::kVr, ReadTree("\"w\""), free.Share());
    Ref<trees> actual = BuildNode(code::kAr, nullptr, nullptr, BuildNode(code::kVr, ReadTree("\"v\""), free.Share()),
                                  free.Share());
    // The chain is given away with this call, so the result is read through holder, and as text
    // while the compile is still running.
    bool ok = ntactualformal(ReadTree("at[\"x\"](-, -, ty[3])"), NameId("callee"), NameId("caller"),
                             std::move(actual));
    seen = TreeText(holder.get());
    return ok;
  }});
  EXPECT_TRUE(rows[0].ok);
  EXPECT_EQ(seen, "vr[\"w\"](ty[3])");
}

}  // namespace
}  // namespace mox::testing
