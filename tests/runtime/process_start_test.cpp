/*
 * Checks how processes are bound, started, coded, named, looked up and ended, against the real
 * process list and host semaphores. The support header binds the main thread as 'Sys!' before the
 * first test runs, and processes started from here get it as parent. Tests that need a live
 * process hold an IdleProcess, whose thread waits until the destructor lets it go; the others
 * start a short body and join it before they read what it wrote. The list is shared by the whole
 * test program, so codes and names must not clash between tests.
 */
#include "runtime/processes/process_start.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/system/semaphores.h"
#include "process_test_support.h"
#include "runtime/objects/ch4_codes.h"
#include "runtime/processes/process_list.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::IdleProcess;
using testing::S;
using testing::Text;

TEST(Processes, TheSystemProcessIsBoundToTheMainThread) {
  ProcessRec* sys = testing::BindSystemProcess();
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->code.load(), kSysProcessCode);
  EXPECT_EQ(sys->thread_id.load(), host::CurrentThreadId());
  // The system process took over a thread that was already running, so it has a thread id but no
  // handle to join.
  EXPECT_EQ(sys->thread.load(), 0);
  EXPECT_EQ(CurrentProcess(), sys);
  EXPECT_EQ(CurrentProcessCode(), kSysProcessCode);
  EXPECT_EQ(IsGuiThread(), 1);
  EXPECT_EQ(SysProcess(), sys);
  // A permanent class object of kind 27 with 17 data words.
  EXPECT_EQ(sys->Kind(), kProcessKind);
  EXPECT_EQ(sys->nwords, static_cast<uint32_t>(kProcessWords));
  EXPECT_TRUE(sys->IsPermanent());
  EXPECT_EQ(sys->ViaFirstSlot(), 0);
  EXPECT_EQ(host::SemaphoreName(sys->event_sem), " System!");
  EXPECT_EQ(host::SemaphoreName(sys->reply_sem), " System! +");
}

TEST(Processes, OnlyTheFirstProcessMayBeBoundOrUnbound) {
  EXPECT_EQ(StartProcess(S(" Second"), 0, 0), nullptr);
  // As a signed byte 0x85 is -123, which is below the blank (32), so this name is refused like the
  // one with a leading blank.
  EXPECT_EQ(StartProcess(S("\x85high"), 0, 0), nullptr);  // a first byte read as negative
  EXPECT_EQ(StartProcess(nullptr, 0, 0), nullptr);
}

TEST(Processes, CodesInUseStepToTheNextFreeOne) {
  // All three ask for the same code while the earlier ones are still alive, so the last digit
  // steps from 0 to 1 to 2.
  IdleProcess a("CodeA", FourCC("Tq10"));
  IdleProcess b("CodeB", FourCC("Tq10"));
  IdleProcess c("CodeC", FourCC("Tq10"));
  EXPECT_EQ(a.get()->code.load(), FourCC("Tq10"));
  EXPECT_EQ(b.get()->code.load(), FourCC("Tq11"));
  EXPECT_EQ(c.get()->code.load(), FourCC("Tq12"));
  EXPECT_EQ(FindProcessByCode(FourCC("Tq11")), b.get());
}

TEST(Processes, BlankCodesComeFromTheCounter) {
  IdleProcess a("Counted");
  IdleProcess b("Counted");
  int32_t ca = a.get()->code.load(), cb = b.get()->code.load();
  EXPECT_EQ(IsCh4Code(ca), 1);
  EXPECT_NE(ca, cb);
  // The counter steps by IncCh4, skipping codes in use.
  int32_t next = IncCh4(ca);
  while (FindProcessByCode(next) != nullptr && next != cb) next = IncCh4(next);
  // The loop also stops at cb, which b itself keeps in use. The two are equal only if every code
  // stepped over on the way from ca was taken.
  EXPECT_EQ(cb, next);
}

TEST(Processes, ASecondProcessOfANameGetsItsCodeAppended) {
  IdleProcess first("Twice", FourCC("Tw01"));
  // The test helper made the name unique; a second start of exactly that name:
  std::string name = Text(first.get()->name.load());
  std::binary_semaphore go{0};
  {
    // RunBody finds the closure by the final name of the process, so it is filed under the name
    // with the code appended. It must be there before the start, since the new thread may look at
    // once; without it the process would quit before its names are read.
    std::lock_guard<std::mutex> lock(testing::BodiesMutex());
    testing::Bodies()[name + " Tw09"] = [&go](ProcessRec*) { go.acquire(); };  // lives until the names are read
  }
  ProcessRec* second = StartProcess(S(name), 0, FourCC("Tw09"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Text(second->name.load()), name + " Tw09");
  EXPECT_EQ(host::SemaphoreName(second->event_sem), name + " Tw09");
  EXPECT_EQ(host::SemaphoreName(second->reply_sem), name + " Tw09 +");
  // The plain name still leads to the first process, because the second one is listed under its
  // longer name.
  EXPECT_EQ(FindProcessByName(S(name)), first.get());
  go.release();
  // The body holds a reference to go, so the thread has to end before this scope does.
  host::JoinThread(second->thread.load());
  EXPECT_EQ(second->code.load(), 0);
}

TEST(Processes, ANewProcessRunsOnItsOwnThreadWithItsParent) {
  ProcessRec* seen = nullptr;
  int32_t code_seen = 0, gui = -1;
  // The closure runs on the new thread and writes the locals above; Join makes them ready to read.
  ProcessRec* p = testing::StartTestProcess(testing::UniqueName("Own"), [&](ProcessRec* self) {
    seen = CurrentProcess();
    code_seen = CurrentProcessCode();
    gui = IsGuiThread();
    EXPECT_EQ(self->thread_id.load(), host::CurrentThreadId());
  });
  testing::Join(p);
  EXPECT_EQ(seen, p);
  EXPECT_NE(code_seen, 0);
  EXPECT_EQ(gui, 0);
  EXPECT_EQ(p->parent, testing::BindSystemProcess());
  EXPECT_NE(p->thread.load(), 0);
  EXPECT_EQ(p->code.load(), 0);  // it quit when its body returned
}

// A process whose thread has ended with it gives its semaphores back to the
// host's table (whose slots are used again).
TEST(Processes, AnEndedProcessGivesItsSemaphoresBack) {
  ProcessRec* p = testing::StartTestProcess(testing::UniqueName("Brief"), [](ProcessRec*) {});
  testing::Join(p);
  // A count of -1 shows that the handle no longer names a semaphore.
  EXPECT_EQ(host::SemaphoreCount(p->event_sem), -1);
  EXPECT_EQ(host::SemaphoreCount(p->reply_sem), -1);
}

// With the host's semaphores used up a record could never wait: the start
// gives null and pushes nothing.
TEST(Processes, WithoutSemaphoresThereIsNoProcess) {
  std::vector<host::SemHandle> taken;
  // Takes semaphores until the host answers 0, which means that none is left.
  for (host::SemHandle s; (s = host::CreateSemaphore("", 0, 1)) != 0;) taken.push_back(s);
  ProcessRec* head = ProcessListHead();
  std::string name = testing::UniqueName("NoSems");
  EXPECT_EQ(StartProcess(S(name), 0, 0), nullptr);
  EXPECT_EQ(ProcessListHead(), head);
  EXPECT_EQ(FindProcessByName(S(name)), nullptr);
  // Later tests need semaphores to start processes. The checks above are EXPECT and not ASSERT,
  // since an early return would leave the table full.
  for (host::SemHandle s : taken) host::CloseSemaphore(s);
}

TEST(Processes, AThreadWithoutAProcessHasNone) {
  // Starts as a real process, so that null afterwards proves the thread wrote its answer.
  ProcessRec* seen = testing::BindSystemProcess();
  int32_t code = 0;
  std::thread t([&] {
    seen = CurrentProcess();
    code = CurrentProcessCode();
  });
  t.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(code, kNoProcessCode);
}

TEST(Processes, Lookups) {
  IdleProcess p("Look", FourCC("Lk01"));
  std::string name = Text(p.get()->name);
  std::string upper = name;
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(FindProcessByName(S(upper)), p.get());
  EXPECT_EQ(FindProcessByName(S("no such process")), nullptr);
  EXPECT_EQ(IsProcess(p.get()), 1);
  EXPECT_EQ(IsProcess(nullptr), 0);
  // A record that was never put on the list: IsProcess must say no although the pointer is valid.
  ProcessRec stranger;
  EXPECT_EQ(IsProcess(&stranger), 0);
  EXPECT_EQ(ProcessCode(p.get()), FourCC("Lk01"));
  EXPECT_EQ(ProcessCode(nullptr), kNoProcessCode);
  EXPECT_EQ(Text(ProcessName(p.get())), name);
  EXPECT_EQ(ProcessName(nullptr).get(), nullptr);
  EXPECT_EQ(FindProcessByCode(FourCC("Lk01")), p.get());
  EXPECT_EQ(NextProcess(nullptr), ProcessListHead());
  bool listed = false;
  for (ProcessRec* q = NextProcess(nullptr); q != nullptr; q = NextProcess(q)) listed = listed || q == p.get();
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace mox
