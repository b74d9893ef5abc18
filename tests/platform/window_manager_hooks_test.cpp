/*
 * Checks whom Async_Msg names as sender and where it delivers: a first argument of 1 posts as the
 * system process, 0 as the calling process.
 */
#include "runtime/platform/window_manager_hooks.h"

#include <gtest/gtest.h>

#include "runtime/objects/int32.h"
#include "runtime/processes/process_events.h"
#include "tests/runtime/process_test_support.h"

namespace mox {
namespace {

TEST(AsyncMsg, PostsFromTheSystemOrTheCallerToTheTargetOrTheCaller) {
  testing::IdleProcess target("AsyncMsg");
  int32_t own_what = 0;
  // The calls run inside a process of their own, because sender and default target depend on the
  // caller.
  ProcessRec* worker = testing::StartTestProcess(testing::UniqueName("Poster"), [&](ProcessRec* self) {
    Async_Msg(1, FourCC("MovW"), 1, 2, 3, target.get());
    Async_Msg(0, FourCC("Mine"), 0, 0, 0, target.get());
    Async_Msg(0, FourCC("Self"), 0, 0, 0, nullptr);  // no target: the calling process
    Event own;
    if (NextEvent(&own, self) == 1) own_what = own.what;
  });
  // own_what is written by the worker, so it may be read only after the join.
  testing::Join(worker);
  EXPECT_EQ(own_what, FourCC("Self"));
  Event rec;
  ASSERT_EQ(NextEvent(&rec, target.get()), 1);
  EXPECT_EQ(rec.what, FourCC("MovW"));
  EXPECT_EQ(rec.value + rec.data1 + rec.data2, 6);
  EXPECT_EQ(rec.sender, SysProcess());
  ASSERT_EQ(NextEvent(&rec, target.get()), 1);
  EXPECT_EQ(rec.what, FourCC("Mine"));
  EXPECT_EQ(rec.sender, worker);
}

}  // namespace
}  // namespace mox
