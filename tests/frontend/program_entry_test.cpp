// The program's main routine and the compiler object: the objects main
// makes, the compile it drives through them, and a missing compiler object.
#include "compiler/frontend/program_entry.h"

#include <string>

#include "builder/compile_driver.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_object.h"
#include "goal_harness.h"
#include "runtime/objects/object.h"
#include "runtime/trace/run_status.h"

namespace mox::testing {
namespace {

class ProgramEntry : public GoalTest {
 protected:
  void TearDown() override {
    GoalTest::TearDown();
    for (BaseObject* o : made_) {
      if (o == nullptr || o == scanner_) continue;
      if (IsA(o, &kTheMoxBlock)) {
        DelTheMox(o);
      } else {
        DelGoToken(o);
      }
    }
  }

  // main on a process of its own, as the application process runs it; the
  // objects it made are noted (also when its compile aborted).
  void RunMain() {
    ResetScannerState();  // as at the start of the program: no earlier compile's state
    RunOnProcess("main", [&](ProcessRec*) { mox::main(); });
    made_.push_back(RunMe.get());
    made_.push_back(Gitoken.get());
  }

  std::vector<BaseObject*> made_;
};

TEST_F(ProgramEntry, MainMakesBothObjectsAndASecondMainReplacesThem) {
  dialog_answers.paths = {"", ""};  // no grammar chosen, twice
  RunMain();
  ASSERT_EQ(made_.size(), 2u);
  EXPECT_TRUE(IsA(made_[0], &kTheMoxBlock));
  EXPECT_TRUE(IsA(made_[0], &kMoxgemBlock)) << "the compiler object's base";
  EXPECT_EQ(made_[0]->Kind(), kTheMoxCode);
  EXPECT_TRUE(IsA(made_[1], &kGoTokenBlock));
  EXPECT_EQ(made_[1]->Kind(), kGoTokenCode);
  EXPECT_EQ(RefCount(made_[0]), 1);
  EXPECT_EQ(RefCount(made_[1]), 1);

  RunMain();
  ASSERT_EQ(made_.size(), 4u);
  EXPECT_NE(made_[2], made_[0]);
  EXPECT_NE(made_[3], made_[1]);
  EXPECT_EQ(RefCount(made_[0]), 0) << "the first compiler object is released";
  EXPECT_EQ(RefCount(made_[1]), 0) << "the first scanner object is released";
  EXPECT_EQ(RefCount(made_[2]), 1);
  EXPECT_TRUE(RunFailed()) << "no grammar: the run failed";
}

TEST_F(ProgramEntry, MainCompilesTheGrammarThroughTheGoal) {
  Grammar("mox G:\nend G.\n");
  RunMain();
  EXPECT_EQ(alerts_shown, std::vector<std::string>{"====>> There is no goal symbol"});
  EXPECT_TRUE(RunFailed());
}

// A file without the header, and a compile without a compiler object, end
// alike: "Failed" and the verdict, without a message.
TEST_F(ProgramEntry, ABadHeaderAndAMissingCompilerObjectBothFail) {
  for (bool bad_header : {true, false}) {
    ClearDebugChannel();
    Grammar(bad_header ? "grammar G:\nend G.\n" : "mox G:\nend G.\n");
    RunOnProcess("driver", [&](ProcessRec*) {
      RunMe = bad_header ? Ref<__Moxgem__>::Adopt(NewTheMox()) : Ref<__Moxgem__>();
      made_.push_back(RunMe.get());
      Gitoken = Ref<__Getoken__>::Retain(scanner_);
      DoMOXmain(1);
    });
    std::string log = Log();
    EXPECT_TRUE(Has(log, "Failed\n")) << bad_header << "\n" << log;
    EXPECT_TRUE(Has(log, "\nFailed ")) << bad_header << log;
    EXPECT_FALSE(Has(log, "Success")) << bad_header;
    EXPECT_TRUE(alerts_shown.empty()) << bad_header << ": no message";
    EXPECT_TRUE(RunFailed());
  }
}

}  // namespace
}  // namespace mox::testing
