#include "window/processes/process_queries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <semaphore>
#include <string>
#include <vector>

#include "host/system/paths.h"
#include "runtime/files/debug_log.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_codes.h"
#include "runtime/trace/trace.h"
#include "tests/host/temp_folder.h"
#include "tests/runtime/process_test_support.h"
#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::StartTestProcess;
using testing::UniqueName;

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
  ProcessRec* c = StartTestProcess(UniqueName("Qc"), [&](ProcessRec*) {
    own = ProcCodeAt(0);
    first = ProcCodeAt(1);
    parent = ParentProcess();
    done.release();
  }, FourCC("Qc01"));
  // Bounded: a body that never runs fails here instead of hanging the binary.
  ASSERT_TRUE(done.try_acquire_for(std::chrono::seconds(60)));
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

// The "st=" line of a process 100 checkpoints deep: its first 77 entries;
// the first line runs until it passes 80 characters, then every further
// entry has a line of its own, indented by four blanks.
TEST(ProcessQueries, TheTraceLineFoldsEveryEntryAfterTheFirst80Characters) {
  constexpr int32_t kThisModule = kModWindows;
  std::binary_semaphore deep{0}, go{0};
  ProcessRec* p = StartTestProcess(testing::UniqueName("Deep"), [&](ProcessRec*) {
    for (int32_t i = 0; i < 100; ++i) PushTrace("DeepStep", MOX_HERE);
    deep.release();
    go.acquire();
    for (int32_t i = 0; i < 100; ++i) PopTrace();
  }, FourCC("Qe01"));
  deep.acquire();
  TempFolder folder;
  host::SetLogFolder(folder.path());
  ASSERT_TRUE(OpenDebugLog());
  ProcListDump();
  CloseDebugLog();
  host::SetLogFolder("");
  int32_t count = p->trace->Data()[0];
  std::vector<std::string> entries;
  for (int32_t d = 1; d <= 77; ++d) {
    entries.push_back(testing::Text(TraceEntry(MakeStr(" ", 0, 0), Ref<IntArray>::Retain(p->trace), d)));
  }
  go.release();
  testing::Join(p);

  std::string log = ReadText(folder / "DebugLog.txt");
  size_t own = log.find(" => Qe01 ");
  ASSERT_NE(own, std::string::npos) << log;
  size_t st = log.find("\r\n", own) + 2;
  std::string text = log.substr(st, log.find("\r\n", st) - st);
  std::vector<std::string> lines;
  for (size_t at = 0;;) {
    size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::string first = "  st= " + testing::Text(FormInt(count)) + " ";
  size_t on_first = 0;
  while (first.size() <= 80) first += entries[on_first++];
  EXPECT_EQ(lines[0], first);
  ASSERT_EQ(lines.size(), 1 + entries.size() - on_first);
  for (size_t i = on_first; i < entries.size(); ++i) EXPECT_EQ(lines[1 + i - on_first], "    " + entries[i]);
}

}  // namespace
}  // namespace mox
