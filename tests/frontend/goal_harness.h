// The front end's fragment harness, on the kit's runner: a grammar text read
// by the compiler's own scanner on a process of its own inside a begun
// compile. A run is either the whole goal, or the goal's header and set-up
// followed by one stage or nonterminal on the rest of the text; it hands
// back the kit's KitRun (result or abort message, output, debug text,
// stacks) and, when the fragment came back, the goal's values as text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "compiler/frontend/goal.h"
#include "compiler/frontend/goal_stages.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_object.h"
#include "compiler/kit/generator_interface.h"
#include "grammar_lib/compile/global_values.h"
#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// The goal's values after a fragment, in the tree notation.
struct GoalValues {
  std::string name;  // the grammar's name as its string leaf
  std::string table, environment, scan_info, definitions, token_chain;
  int32_t highest_equivalence = 0;
  std::string global_slot;  // the library's global tree slot
  int32_t debugging = 0, noisy_scan = 0;
};

class GoalTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetGenerators();
    scanner_ = NewGoToken();
  }
  void TearDown() override {
    KitTest::TearDown();
    ResetGenerators();
    DelGoToken(scanner_);
  }

  // The whole goal over the text.
  KitRun RunGoal(const std::string& text) {
    return RunText(text, [] { return ntMOX2V2m14(); });
  }

  // The header and set-up, then the step with the goal's frame and values;
  // values_ holds them when the step came back.
  using Step = std::function<bool(GoalFrame&, GoalState&)>;
  KitRun RunFragment(const std::string& text, const Step& step) {
    values_ = GoalValues{};
    return RunText(text, [&] {
      GoalFrame nt("ntMOX2V2m14", &MOX2V2m14_err);
      GoalState g;
      nt.ok = GoalHeader(nt, g) && GoalSetUp(nt, g) && step(nt, g);
      Keep(g);
      return nt.Exit();
    });
  }

  // Runs the body over the text with the compiler's scanner started, as the
  // compile driver starts it (the runner's own grammar and token script stay
  // unused: the text is the first grammar asked for).
  KitRun RunText(const std::string& text, const std::function<bool()>& body) {
    dialog_answers.paths.clear();  // the runner's own grammar of the last run
    alerts_shown.clear();
    Gitoken = Ref<__Getoken__>::Retain(tokens_);  // reads nothing before the scanner starts
    Grammar(text, "goal.mox");
    return Run([&] {
      ResetScannerState();  // as at the start of the program
      Gitoken = Ref<__Getoken__>::Retain(scanner_);
      return Gitoken->InitScan() != 0 && body();
    });
  }

  static std::string Text(const Ref<trees>& t) { return TreeText(t.get()); }

  void Keep(const GoalState& g) {
    values_.name = TreeText(fnmakestrtree(g.name).get());
    values_.table = Text(g.table);
    values_.environment = Text(g.environment);
    values_.scan_info = Text(g.scan_info);
    values_.definitions = Text(g.definitions);
    values_.token_chain = Text(g.token_chain);
    values_.highest_equivalence = g.highest_equivalence;
    __tree__ slot{kStackRecord};
    fnseeglobaltree(&slot);
    values_.global_slot = TreeText(slot.value);
    values_.debugging = Debugging;
    values_.noisy_scan = NoisyScan;
  }

  _GoToken_* scanner_ = nullptr;
  GoalValues values_;
};

}  // namespace mox::testing
