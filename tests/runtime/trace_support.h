// A trace of the test's own: the fixture points this thread's checkpoints at
// a slot it owns, so each test starts from an empty trace, and frees the trace
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include "runtime/trace/trace.h"

namespace mox::testing {

class OwnTraceTest : public ::testing::Test {
 protected:
  void SetUp() override { BindTraceSlot(&trace_); }
  void TearDown() override {
    BindTraceSlot(nullptr);
    if (trace_ != nullptr) ReleaseObj(trace_, kNoLocation);
  }
  // Data word i of the trace (0 before the first push).
  int32_t Word(int32_t i) const { return trace_ == nullptr ? 0 : trace_->Data()[i]; }
  int32_t Depth() const { return Word(0) & 0xFFFFF; }

  IntArray* trace_ = nullptr;
};

}  // namespace mox::testing
