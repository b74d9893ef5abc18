// The code generator installed into the kit's generator interface: the
// front end's calls reach the real routines, and the kit's defaults come
// back when the entries are reset.
#include "compiler/codegen/install_code_generator.h"

#if __has_include("compiler/kit/generator_interface.h")
#include "compiler/codegen/text/failure_reports.h"
#include "compiler/codegen/text/progress.h"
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
  ResetGenerators();
  EXPECT_EQ(Generators().ntProgress, DefaultGenerators().ntProgress);
}

}  // namespace
}  // namespace mox::testing
#endif
