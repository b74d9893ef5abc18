// The code generator installed into the kit's generator interface: the
// front end's calls reach the real routines, and the kit's defaults come
// back when the entries are reset.
#include "compiler/codegen/install_code_generator.h"

#include "compiler/codegen/text/call_tree.h"
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/output_frame.h"
#include "compiler/codegen/text/progress.h"
#include "compiler/kit/generator_defaults.h"
#include "compiler/kit/generator_interface.h"
#include "tests/codegen/codegen_fixture.h"

namespace mox::testing {
namespace {

class InstalledGenerator : public CodegenTest {
 protected:
  void TearDown() override {
    ResetGenerators();
    CodegenTest::TearDown();
  }
};

TEST_F(InstalledGenerator, TheFrontEndsCallsReachTheRealRoutines) {
  KitRun run = Run([] {
    int32_t foo = StringId("foo");
    bool by_default = ntProgress(12, foo);  // the default shows only the rule lines
    InstallCodeGenerator();
    return by_default && ntProgress(12, foo) && ntTreeSee(3, nullptr);
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"Gen #12  ntfoo  "});
  const GeneratorInterface& entries = Generators();
  EXPECT_EQ(entries.ntProgress, &codegen::ntProgress);
  EXPECT_EQ(entries.ntTreeSee, &codegen::ntTreeSee);
  EXPECT_EQ(entries.ntOopsFail, &codegen::ntOopsFail);
  EXPECT_EQ(entries.ntstartoutput, &codegen::ntstartoutput);
  EXPECT_EQ(entries.ntglobalname, &codegen::ntglobalname);
  EXPECT_EQ(entries.ntdolibrary, &codegen::ntdolibrary);
  EXPECT_EQ(entries.ntShowCallTree, &codegen::ntShowCallTree);
  EXPECT_EQ(entries.ntfinishoutput, &DefaultFinishOutput);
  ResetGenerators();
  EXPECT_EQ(Generators().ntProgress, DefaultGenerators().ntProgress);
}

}  // namespace
}  // namespace mox::testing
