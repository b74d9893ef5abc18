// The driver over the definition list: calls checked and prototypes
// written newest first, then the function pairs oldest first, each after
// its progress line; the six messages and the internal failure; a list of
// thousands of definitions in one nesting level.
#include <string>
#include <utility>
#include <vector>

#include "compiler/codegen/rules/codegen_driver.h"
#include "compiler/codegen/rules/function_assembly.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/generator_interface.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/codegen/codegen_fixture.h"
#include "tests/codegen/pair_text.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

constexpr char kBare[] = "nt(no[0](-, -), -)";
constexpr char kBareTransformer[] = "nt(no[1](-, -), -)";
constexpr char kWithX[] = "nt(no[0](at[\"x\"](-, -, ty[1]), -), -)";

// One entry of the list, newest first: a definition of `name` (its
// definition node `def`, also bound to the name in the table unless
// `bound` says otherwise), or a call (`def` empty) of `callee` by `name`
// with the call node's children `call`.
struct Entry {
  std::string name;
  std::string def;
  std::string callee = {};
  std::string call = {};
  std::string bound = {};  // the table's value when it differs from def
};

// A progress line in the debug log, so its order among the pairs' debug
// lines shows.
bool LogProgress(int32_t n, int32_t name) {
  sWriteS(MakeStr("progress ", 0, 0));
  sWriteI(n);
  fntrspel(name);
  sWriteLn();
  return true;
}

class CodegenDriver : public CodegenTest {
 protected:
  void SetUp() override {
    CodegenTest::SetUp();
    Generators().ntProgress = &LogProgress;
  }
  void TearDown() override {
    ResetGenerators();
    CodegenTest::TearDown();
  }

  // ntcheckntcalls(table, 9) on lx(entries...); cell 0 afterwards.
  KitRun Drive(const std::vector<Entry>& entries, int32_t* count = nullptr, int32_t debug_number = 0) {
    alerts_shown.clear();
    return Run([&] {
      SetLayout({0, -1, 0, 0, 0, 0});
      if (debug_number != 0) fnnewglobaltree(ReadTree("sl[" + std::to_string(debug_number + StringId("second")) + "]"));
      std::string list = "-";
      std::string table = "@1:1[ty[1]]";
      for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        std::string id = "\"" + e->name + "\"";
        if (e->def.empty()) {
          list = "nc[" + id + "](" + list + ", nt[\"" + e->callee + "\"](" + e->call + "))";
          continue;
        }
        list = "nt[" + id + "](" + list + ", " + e->def + ")";
        std::string value = e->bound.empty() ? e->def : e->bound;
        if (value != "unbound") {
          table = "@" + std::to_string(StringId(e->name)) + ":1[" + value + "](" + table + ")";
        }
      }
      bool ok = codegen::ntcheckntcalls(ReadTree(table), 9, ReadTree("lx(" + list + ")"));
      if (count) *count = Layout()[0];
      ResetGlobalValues();
      return ok;
    });
  }
};

std::vector<Entry> ThreeRules() { return {{"third", kBare}, {"second", kBare}, {"first", kBare}}; }

TEST_F(CodegenDriver, PrototypesNewestFirstThenPairsOldestFirst) {
  int32_t count = 0;
  KitRun run = Drive(ThreeRules(), &count);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, "/**1**/ boolean ntthird();\n/**2**/ boolean ntsecond();\n/**3**/ boolean ntfirst();\n" +
                            BarePair("first", 3) + BarePair("second", 2) + BarePair("third", 1));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(run.nt_depth, 0);
  // Each progress line comes right before its pair's debug line.
  std::vector<std::string> order;
  for (const char* mark : {"progress 3", "=first", "progress 2", "=second", "progress 1", "=third"}) {
    size_t at = run.debug.find(mark);
    ASSERT_NE(at, std::string::npos) << mark << " in\n" << run.debug;
    order.push_back(std::to_string(at));
  }
  for (size_t k = 1; k < order.size(); ++k) EXPECT_LT(std::stoul(order[k - 1]), std::stoul(order[k])) << k;
}

TEST_F(CodegenDriver, CallsAndScannerEntriesTakeNoNumber) {
  std::vector<Entry> entries = {{"second", "", "first", "-, -, -"}, {"second", kBare}, {"first", kBare}};
  int32_t count = 0;
  KitRun run = Drive(entries, &count);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(run.output.starts_with("/**1**/ boolean ntsecond();\n/**2**/ boolean ntfirst();\n")) << run.output;
}

TEST_F(CodegenDriver, AnEmptyListWritesNothing) {
  int32_t count = -1;
  KitRun run = Drive({}, &count);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(count, 0);
}

// The debug number 100000 + the id of "second": only its pair is echoed
// to the debug log, and its body is dumped.
TEST_F(CodegenDriver, TheDebugNumberTracesOneNonterminal) {
  KitRun run = Drive(ThreeRules(), nullptr, codegen::kTraceOneNonterminal);
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_NE(run.debug.find("`second`"), std::string::npos) << run.debug;
  EXPECT_EQ(run.debug.find("`first`"), std::string::npos) << run.debug;
  EXPECT_EQ(run.debug.find("`third`"), std::string::npos) << run.debug;
}

struct Failure {
  const char* what;
  std::vector<Entry> entries;
  std::string message;
  bool pairs_written = false;
};

TEST_F(CodegenDriver, FailuresEndTheCompileWithTheirMessage) {
  const Failure rows[] = {
      {"a callee without a definition", {{"G", "", "Z", "-, -, -"}, {"G", kBare}}, "not a nonterminal: Z"},
      {"a callee bound to another value", {{"G", "", "A", "-, -, -"}, {"A", kBare, "", "", "ty[1]"}, {"G", kBare}},
       "not a nonterminal: A"},
      {"a callee whose definition has no head", {{"G", "", "A", "-, -, -"}, {"A", kBare, "", "", "nt(ty[1], -)"},
                                                 {"G", kBare}},
       "Oops (checknt)"},
      {"a subject for a parser rule", {{"G", "", "A", "-, -, vr[\"s\"](ty[3])"}, {"A", kBare}, {"G", kBare}},
       "A is not a transformer nonterminal"},
      {"no subject for a transformer", {{"G", "", "T", "-, -, -"}, {"T", kBareTransformer}, {"G", kBare}},
       "T is not a parser nonterminal"},
      {"an argument chain that is none", {{"G", "", "A", "cn[1](ty[1]), -, -"}, {"A", kWithX}, {"G", kBare}},
       "parameter mismatch in nonterminal: A"},
      {"an argument too few", {{"G", "", "A", "-, -, -"}, {"A", kWithX}, {"G", kBare}},
       "too few actual attributes, calling A"},
      {"a definition the table does not hold", {{"B", kBare}, {"A", kBare, "", "", "unbound"}},
       "nonterminal failure in: A"},
      {"a definition node of another shape", {{"C", "ty[1]", "", "", kBare}, {"B", kBare}, {"A", kBare}},
       "nonterminal failure in: C", true},
  };
  for (const Failure& row : rows) {
    KitRun run = Drive(row.entries);
    EXPECT_FALSE(run.returned) << row.what;
    EXPECT_EQ(run.abort_message, row.message) << row.what;
    EXPECT_EQ(run.output.find("_err(") != std::string::npos, row.pairs_written) << row.what << "\n" << run.output;
  }
}

TEST_F(CodegenDriver, AnEntryOfAnotherKindIsAnInternalFailure) {
  KitRun run = Run([&] {
    SetLayout({0, -1, 0, 0, 0, 0});
    return codegen::ntcheckntcalls(ReadTree("@1:1[ty[1]]"), 9, ReadTree("lx(tr(tk(ty[1])))"));
  });
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.abort_message, "OopsFail !3");
  alerts_shown.clear();
  KitRun call = Run([&] {
    SetLayout({0, -1, 0, 0, 0, 0});
    return codegen::ntcheckntcalls(ReadTree("@1:1[ty[1]]"), 9, ReadTree("lx(nc[\"G\"](-, ty[1]))"));
  });
  EXPECT_FALSE(call.returned);
  EXPECT_EQ(call.abort_message, "OopsFail !3");
}

// Definitions, each called by the one after it, with the transitions of a
// scanner between them: more entries than the guard's 9999 nested
// nonterminals, walked in one nesting level.
TEST_F(CodegenDriver, ALongListNeedsNoDeepNesting) {
  constexpr int kRules = 500;
  constexpr int kTransitions = 20;  // per rule
  int32_t count = 0;
  KitRun run = Run([&] {
    SetLayout({0, -1, 0, 0, 0, 0});
    Ref<trees> table = ReadTree("@1:1[ty[1]]");
    Ref<trees> list;
    for (int k = 0; k < kRules; ++k) {
      int32_t name = StringId("r" + std::to_string(k));
      Ref<trees> def = ReadTree(kBare);
      LocalTree more;
      fnlxintoat(name, std::move(table), def.Share(), &more);
      table = more.Take();
      list = BuildNode(code::kNt, fnmakeinttree(name), std::move(list), std::move(def));
      for (int t = 0; t < kTransitions; ++t) list = BuildNode(code::kTr, nullptr, std::move(list));
      if (k > 0) {
        Ref<trees> call = BuildNode(code::kNt, fnmakeinttree(StringId("r" + std::to_string(k - 1))), nullptr,
                                    nullptr, nullptr);
        list = BuildNode(code::kNc, fnmakeinttree(name), std::move(list), std::move(call));
      }
    }
    bool ok = codegen::ntcheckntcalls(std::move(table), 9, BuildNode(code::kLx, nullptr, std::move(list)));
    count = Layout()[0];
    return ok;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(count, kRules);
  EXPECT_TRUE(run.output.starts_with("/**1**/ boolean ntr499();\n"));
  EXPECT_TRUE(run.output.ends_with("EnterEx(-1); return ok;}~ntr499\n"));
}

}  // namespace
}  // namespace mox::testing
