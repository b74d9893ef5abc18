#include "window/process_queries.h"

#include <gtest/gtest.h>

#include <semaphore>

#include "host/paths.h"
#include "runtime/debug_log.h"
#include "runtime/str_codes.h"
#include "tests/host/temp_folder.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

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

TEST(ProcessQueries, TheDumpWritesALineForEveryProcess) {
  TempFolder folder;
  host::SetLogFolder(folder.path());
  ASSERT_TRUE(OpenDebugLog());
  IdleProcess a("Dumped", FourCC("Qd01"));
  std::string name = testing::Text(a.get()->name);
  ProcListDump();
  CloseDebugLog();
  host::SetLogFolder("");
  std::string log = ReadText(folder / "DebugLog.txt");
  std::string next = testing::Text(CodeToStr(ProcessCode(a.get()->next)));
  EXPECT_NE(log.find(" => Qd01 '" + name + "' p= Sys! " + next + " 0\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" => Sys! ' System!' p=      "), std::string::npos) << log;  // no parent: four blanks
}

}  // namespace
}  // namespace mox
