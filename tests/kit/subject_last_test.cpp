// A transformer nonterminal takes its subject tree `thetree` last, after its
// inherited values and its out-boxes, while its entry trace shows the
// subject first.
#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "grammar_lib/trees/tree_access.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {
namespace {

// plus(int n ^int sum) on thetree -> thetree is not empty; sum := n + treeint(thetree)
bool ntplus(int32_t n, __int__* sum, Ref<trees> thetree) {
  NtFrame nt({"ntplus", 320}, NoMessages, AsTree(thetree.get()), AsInt(n));
  bool present = static_cast<bool>(thetree);
  int32_t value = treeint(std::move(thetree));
  nt.ok = present;
  return nt.Exit(OutInt(sum, n + value));
}

using SubjectLast = KitTest;

TEST_F(SubjectLast, TheSubjectComesAfterTheBoxesAndFirstInTheTrace) {
  int32_t sum = -1;
  int32_t untouched = -1;
  KitRun run = Run([&] {
    Debugging = 1;
    LocalInt box;
    bool ok = ntplus(5, &box, ReadTree("ty[37]"));
    sum = box.value;
    box.value = -7;
    bool empty = ntplus(5, &box, nullptr);
    untouched = box.value;
    Debugging = 0;
    return ok && !empty;
  });
  ASSERT_TRUE(run.returned) << run.abort_message;
  EXPECT_TRUE(run.result);
  EXPECT_EQ(sum, 42);
  EXPECT_EQ(untouched, -7) << "a failed transformer leaves its boxes";
  size_t entry = run.debug.find("+plus");
  size_t subject = run.debug.find("ty", entry);
  size_t value = run.debug.find(" 5\n", entry);
  ASSERT_NE(subject, std::string::npos) << run.debug;
  ASSERT_NE(value, std::string::npos) << run.debug;
  EXPECT_LT(subject, value) << run.debug;
  EXPECT_TRUE(Has(run.debug, "-plus 42 true\n")) << run.debug;
  EXPECT_TRUE(Has(run.debug, "-plus  ---- false\n")) << run.debug;
}

}  // namespace
}  // namespace mox::testing
