// The traces of kit-written nonterminals while Debugging is above 0: entry
// and exit lines with their values, and the marks of groups and loops.
#include <string>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/kit/node_marks.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {
namespace {

enum Tok : int32_t { kA = 1, kB, kComma };

bool traced_err(int32_t k) { return NoMessages(k); }

// raise(int n ^int twice) -> Debugging := 1; twice := 2n
bool ntraise(int32_t n, __int__* twice) {
  NtFrame nt({"ntraise", 301}, traced_err, AsInt(n));
  Debugging = 1;
  return nt.Exit(OutInt(twice, 2 * n));
}

// groups(bool flag ^tree t ^bool same) -> ( a | b ) ( b )* ( a )+ ( b )$ ','
bool ntgroups(bool flag, __tree__* t, __bool__* same) {
  NtFrame nt({"ntgroups", 302}, traced_err, AsBool(flag));
  nt.ok = nt.Alt([] { return MatchToken(kA); }, [] { return MatchToken(kB); }) &&
          nt.Star([] { return MatchToken(kB); }) && nt.Plus([] { return MatchToken(kA); }) &&
          nt.List(kComma, [] { return MatchToken(kB); });
  return nt.Exit(OutTree(t, nullptr), OutBool(same, flag));
}

// kinds(int n, bool b, tree t, set s, table x, str w ^int ^bool ^tree ^set ^table ^str) -> the same values back
bool ntkinds(int32_t n, bool b, Ref<trees> t, int32_t s, Ref<trees> x, int32_t w, __int__* n_out, __bool__* b_out,
             __tree__* t_out, __int__* s_out, __tree__* x_out, __int__* w_out) {
  NtFrame nt({"ntkinds", 303}, traced_err, AsInt(n), AsBool(b), AsTree(t.get()), AsSet(s), AsTable(x.get()),
             AsStrn(w));
  return nt.Exit(OutInt(n_out, n), OutBool(b_out, b), OutTree(t_out, std::move(t)), OutSet(s_out, s),
                 OutTable(x_out, std::move(x)), OutStrn(w_out, w));
}

using Traces = KitTest;

TEST_F(Traces, EachKindOfValueHasItsWriterAndItsBox) {
  const trees* node = nullptr;
  const trees* table = nullptr;
  KitRun run = Run([&] {
    LocalInt set;
    fnaddset(5, 0, &set);
    int32_t word = StringId("word");
    LocalTree entry;
    fnlxintoat(9, nullptr, Int(4), &entry);
    Ref<trees> t = Node(code::kTy);
    node = t.get();
    table = entry.get();
    LocalInt n_out, s_out, w_out;
    LocalBool b_out;
    LocalTree t_out, x_out;
    Debugging = 1;
    bool ok = ntkinds(-3, true, std::move(t), set.value, entry.Take(), word, &n_out, &b_out, &t_out, &s_out,
                      &x_out, &w_out);
    Debugging = 0;
    return ok && n_out.value == -3 && b_out.value == 1 && t_out.get() == node && s_out.value == set.value &&
           x_out.get() == table && w_out.value == word;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  // A table shows nothing at level 1 the first time, and in full when it is
  // the one shown last.
  EXPECT_EQ(MarkNodes(run.debug, {node, table}),
            "+kinds -3 true #1<ty >, 1{5} ; 30=word\n"
            "-kinds -3 true #1<ty >, 1{5} #2<<>\n: 9 1004<4>; 30=word true\n");
}

TEST_F(Traces, ABodyThatRaisesTheLevelTracesOnlyItsExit) {
  KitRun run = Run([] {
    __int__ twice{kStackRecord};
    return ntraise(21, &twice) && twice.value == 42;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(run.debug, "-raise 42 true\n");
}

TEST_F(Traces, GroupsMarkTheirAlternativesAndPasses) {
  Script({{kB}, {kB}, {kA}, {kA}, {kB}, {kComma}, {kB}});
  KitRun run = Run([] {
    Debugging = 1;
    return ntgroups(true, nullptr, nullptr);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  // "'": the alternation opens; "|": a failed; "(": a pass begins; ")*",
  // ")+", ")$": a pass succeeded (the list's last item has no separator).
  EXPECT_EQ(run.debug,
            "+groups true\n"
            "'| M=2"
            "( M=2)*("
            "( M=1)+( M=1)+("
            "( M=2 M=3)$( M=2"
            "-groups <>, true true\n");
}

}  // namespace
}  // namespace mox::testing
