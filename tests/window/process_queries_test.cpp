#include "window/process_queries.h"

#include <gtest/gtest.h>

#include <semaphore>

#include "tests/runtime/process_test_support.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::StartTestProcess;

TEST(ProcessQueries, CountCodesAndParent) {
  int32_t before = ProcCount();
  IdleProcess a("Qa", FourCC("Qa01"));
  IdleProcess b("Qb", FourCC("Qb01"));
  EXPECT_EQ(ProcCount(), before + 2);  // 'Sys!' never counts
  // On the test's thread ('Sys!'): 0 is its own code; the list, newest first,
  // without it.
  EXPECT_EQ(ProcCodeAt(0), kSysProcessCode);
  EXPECT_EQ(ProcCodeAt(1), FourCC("Qb01"));
  EXPECT_EQ(ProcCodeAt(2), FourCC("Qa01"));
  EXPECT_EQ(ProcCodeAt(1000), 0);
  EXPECT_EQ(ParentProcess(), nullptr);

  // Seen from a process of its own: its code, then the others.
  std::binary_semaphore done{0};
  int32_t own = 0, first = 0;
  ProcessRec* parent = nullptr;
  ProcessRec* c = StartTestProcess("Qc", [&](ProcessRec*) {
    own = ProcCodeAt(0);
    first = ProcCodeAt(1);
    parent = ParentProcess();
    done.release();
  }, FourCC("Qc01"));
  done.acquire();
  testing::Join(c);
  EXPECT_EQ(own, FourCC("Qc01"));
  EXPECT_EQ(first, FourCC("Qb01"));  // itself skipped
  EXPECT_EQ(parent, testing::BindSystemProcess());
  EXPECT_EQ(ProcCount(), before + 2);  // the ended one does not count
}

}  // namespace
}  // namespace mox
