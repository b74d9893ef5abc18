/*
 * Checks that a new process starts at MainThreadStart when no handler is set, and that this runs
 * the installed program main before the process quits.
 */
#include "runtime/hooks/front_end_hooks.h"

#include <gtest/gtest.h>

#include "process_test_support.h"
#include "string_test_support.h"

namespace mox {
namespace {

ProcessRec* ran_on = nullptr;
void ProgramMain() { ran_on = CurrentProcess(); }

TEST(FrontEndHooks, EveryProcessStartsAtMainThreadStartUntilTheFrontEndChooses) {
  SetNewThreadHandler(nullptr);
  EXPECT_EQ(_New_Thread_(nullptr), &MainThreadStart);
  EXPECT_EQ(_New_Thread_(testing::S("MOX2V2m14").get()), &MainThreadStart);
  SetProgramMain(&ProgramMain);
  ProcessRec* p = StartProcess(testing::S(testing::UniqueName("MOX2V2m14")), 0, 0);
  ASSERT_NE(p, nullptr);
  // The join comes first: ran_on is written on the other thread.
  testing::Join(p);
  SetProgramMain(nullptr);
  EXPECT_EQ(ran_on, p);          // main ran on the new process's thread
  EXPECT_EQ(p->code.load(), 0);  // then the process quit
}

}  // namespace
}  // namespace mox
