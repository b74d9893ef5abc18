/*
 * Checks the call trace, an integer array whose first word holds the depth and whose entries take
 * three words each: two codes of four characters for the name, then a location. Pushing fills the
 * next entry and popping only lowers the depth, so old words stay readable. The tests cover name
 * packing, the storage and depth limits, the greatest depth reached and the printed lines. They
 * then go through the Checkpoints guard, with and without exceptions, and end with two threads
 * tracing at once.
 */
#include "runtime/trace/trace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "host/system/clock.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/str_codes.h"
#include "string_test_support.h"
#include "trace_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

using TraceTest = testing::OwnTraceTest;

TEST_F(TraceTest, PushWritesTheEntryAndPopLeavesIt) {
  // Entry d occupies words 3d - 2 to 3d: this one goes to words 1 to 3, the next to 4 to 6.
  PushTrace("main", MakeLocation(7, 300));
  PushTrace("FormDateTime", MakeLocation(1, 481));
  EXPECT_EQ(Depth(), 2);
  EXPECT_EQ(Word(1), FourCC("main"));
  EXPECT_EQ(Word(2), 0);  // four characters: no second code
  EXPECT_EQ(Word(3), MakeLocation(7, 300));
  EXPECT_EQ(Word(4), FourCC("Form"));
  EXPECT_EQ(Word(5), FourCC("Date"));  // characters 5 to 8
  EXPECT_EQ(Word(6), MakeLocation(1, 481));
  PopTrace();
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(Word(4), FourCC("Form"));
  PopTrace();
  PopTrace();  // at depth 0 nothing changes
  EXPECT_EQ(Depth(), 0);
  // The greatest depth is remembered through the pops.
  EXPECT_EQ(MaxTraceDepth(), 2);
}

TEST_F(TraceTest, NamesArePackedAlikeAtRunTimeAndCompileTime) {
  struct Case {
    TraceName packed;
    const char* name;
  } cases[] = {{"Foo", "Foo"},         {"main", "main"},         {"FormInt", "FormInt"},
               {"Abcdefgh", "Abcdefgh"}, {"Abcde", "Abcde"},       {"Array_Bounds_Fail", "Array_Bounds_Fail"},
               {"", ""}};
  for (const auto& c : cases) {
    // Of packs a name known only at run time; the table's entries were built directly from
    // literals. Both ways must agree, or the same function would show up under two names.
    TraceName run = TraceName::Of(c.name);
    EXPECT_EQ(run.first, c.packed.first) << c.name;
    EXPECT_EQ(run.rest, c.packed.rest) << c.name;
  }
  // A short name is filled up with blanks to four characters, and likewise the second code below.
  EXPECT_EQ(TraceName("Foo").first, FourCC("Foo "));
  EXPECT_EQ(TraceName("FormInt").rest, FourCC("Int "));
  // Only eight characters are kept: "Arra" and "y_Bo".
  EXPECT_EQ(TraceName("Array_Bounds_Fail").rest, FourCC("y_Bo"));
}

TEST_F(TraceTest, Entries333AndDeeperAreCountedNotStored) {
  // 332 entries fill words 1 to 996.
  for (int32_t d = 1; d <= 332; ++d) PushTrace("Deep", MakeLocation(1, d));
  ASSERT_EQ(Word(3 * 332), MakeLocation(1, 332));
  // Entry 333 would start at word 3 * 333 - 2 = 997. The depth counts it so that the matching pop
  // still works, but nothing is written.
  PushTrace("Past", MakeLocation(1, 333));
  EXPECT_EQ(Depth(), 333);
  for (int32_t i = 997; i < 999; ++i) EXPECT_EQ(Word(i), 0) << i;  // nothing beyond entry 332
  PopTrace();
  EXPECT_EQ(Depth(), 332);
  EXPECT_EQ(Word(3 * 332 - 2), FourCC("Deep"));
  EXPECT_EQ(Word(3 * 332), MakeLocation(1, 332));
  EXPECT_EQ(Text(TraceLine(S("> "), 0)), "> Deep 1+332");
}

TEST_F(TraceTest, PushesPastTheDepthLimitLeaveTheObjectIntact) {
  PushTrace("Base", MakeLocation(1, 1));
  // The first push has created the trace, so its header can be copied now and compared after the
  // flood of pushes.
  ObjectHeader header = *trace_;
  // With "Base" this makes 2^20 + 3 pushes, four more than the 20-bit depth can count. A count
  // that ran on would spill into the bits above it.
  for (int32_t i = 1; i < (1 << 20) + 3; ++i) PushTrace("f", 0);
  EXPECT_EQ(Depth(), 0xFFFFF);  // stays at its limit
  EXPECT_EQ(trace_->origin, header.origin);
  EXPECT_EQ(trace_->word1, header.word1);
  EXPECT_EQ(trace_->nwords, header.nwords);
  EXPECT_EQ(Word(1), FourCC("Base"));
  EXPECT_EQ(Word(3), MakeLocation(1, 1));
  // Goes straight to depth 1; entry 1 was never overwritten, so it prints as before.
  PopTraceTo(1);
  EXPECT_EQ(Text(TraceLine(S("> "), 0)), "> Base 1+1");
}

TEST_F(TraceTest, MaxTraceDepthExactThenBySteps) {
  for (int i = 0; i < 5; ++i) PushTrace("f", 0);
  for (int i = 0; i < 5; ++i) PopTrace();
  EXPECT_EQ(MaxTraceDepth(), 5);
  // The maximum is exact up to 2047. After that it moves in steps of 1024 and reads one below a
  // step: still 2047 at depth 3071, then 3071 at 3072 and 4095 at 4096.
  struct Step {
    int32_t depth;
    int32_t max;
  } steps[] = {{2047, 2047}, {2048, 2047}, {2049, 2047}, {3071, 2047}, {3072, 3071}, {4096, 4095}};
  int32_t depth = 0;
  for (const auto& s : steps) {
    while (depth < s.depth) {
      PushTrace("f", 0);
      ++depth;
    }
    EXPECT_EQ(Depth(), s.depth);
    EXPECT_EQ(MaxTraceDepth(), s.max) << s.depth;
  }
  while (depth-- > 0) PopTrace();
  EXPECT_EQ(MaxTraceDepth(), 4095);  // the greatest depth stays
  EXPECT_LT(Word(0), 0);             // in the coarse form
}

TEST_F(TraceTest, CoarseCountWordFollowsTheUpdateRule) {
  for (int i = 0; i < 2048; ++i) PushTrace("f", 0);
  // The depth takes the low 20 bits, 0x800 = 2048, and bit 31 marks the coarse form.
  EXPECT_EQ(static_cast<uint32_t>(Word(0)), 0x80000800u);  // bit 31, kept step 0, depth 2048
  PushTrace("f", 0);
  // The kept step sits above the depth: 0x200000 >> 20 is 2, and 2 * 1024 = 2048. It appears one
  // push after that depth was reached.
  EXPECT_EQ(static_cast<uint32_t>(Word(0)), 0x80200801u);  // the step of 2048 kept
}

TEST_F(TraceTest, TraceEntryPrintForms) {
  PushTrace("main", MakeLocation(7, 300));
  PushTrace("Foo", MakeLocation(10, 5));
  PushTrace("FormInt", MakeLocation(15, 65535));
  // The name is padded to four or eight characters, then come a blank and the module as one
  // hexadecimal digit, so module 10 prints as A. Entry numbers of 0 and below print "..", and 333,
  // which is never stored, gives no line.
  struct Case {
    int32_t d;
    const char* want;  // nullptr: no line
  } cases[] = {
      {1, " > main 7+300"}, {2, " > Foo  A+5"}, {3, " > FormInt  F+65535"},
      {0, " > .."},         {-5, " > .."},      {333, nullptr},
  };
  for (const auto& c : cases) {
    Ref<Str> line = TraceEntry(S(" > "), Ref<IntArray>::Retain(trace_), c.d);
    if (c.want == nullptr) {
      EXPECT_FALSE(line) << c.d;
    } else {
      EXPECT_EQ(Text(line), c.want) << c.d;
    }
  }
  EXPECT_EQ(RefCount(trace_), 1);  // every call released the reference it was given
  Kept prefix("p");
  // Without a trace there is no line, but the prefix must still be released.
  EXPECT_FALSE(TraceEntry(prefix.Give(), nullptr, 1));
  EXPECT_EQ(prefix.Count(), 1);
}

TEST_F(TraceTest, TraceLineCountsDownFromTheTop) {
  EXPECT_FALSE(TraceLine(S("x"), 16));  // no trace yet
  PushTrace("main", MakeLocation(7, 1));
  PushTrace("Caller", MakeLocation(1, 2));
  PushTrace("Callee", MakeLocation(1, 3));
  // Only the low four bits of n count, as steps down from the top: 16 is the top entry, 33 & 15 =
  // 1 is its caller, and 19 goes 3 down from depth 3 to 0, which prints "..".
  struct Case {
    int32_t n;
    const char* want;
  } cases[] = {
      {16, "Callee   1+3"}, {17, "Caller   1+2"}, {18, "main 7+1"}, {19, ".."}, {0, "Callee   1+3"}, {33, "Caller   1+2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(TraceLine(nullptr, c.n)), c.want) << c.n;
  // A negative n also appends minutes, seconds and tenths. The clock is fixed at 7 minutes, 9
  // seconds and 450 milliseconds, so ".4" shows that the tenth is cut, not rounded.
  host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 450});
  EXPECT_EQ(Text(TraceLine(S(">"), -15)), ">Caller   1+2 -- 07:09.4");  // -15 & 15 = 1
  // Put back so that later tests see real time again.
  host::UseRealClock();
}

TEST_F(TraceTest, AppLocationPrintsModuleAndLine) {
  // AppLocation appends to what the buffer holds, as the second call shows, so it has to start
  // empty.
  PstrClear(PstrBuf());
  AppLocation(PstrBuf(), MakeLocation(1, 481));
  AppLocation(PstrBuf(), MakeLocation(12, 0));
  EXPECT_EQ(Text(PstrToStr(PstrBuf())), " 1+481 C+0");
}

// Functions written with the guard, as the program writes them.
constexpr int32_t kThisModule = kModRuntime;

int32_t Inner(bool fail) {
  Checkpoints cp("Inner", MOX_HERE);
  cp.At(MOX_HERE);
  // Thrown after the step above, so the entry left behind carries that step's location.
  if (fail) throw std::runtime_error("inner failed");
  return 1;
}

TEST_F(TraceTest, GuardPushesStepsAndPops) {
  {
    Checkpoints cp("Outer", MOX_HERE);
    EXPECT_EQ(Depth(), 1);
    // The location is taken once and kept, because MOX_HERE on another line would give another
    // value.
    const Location step = MOX_HERE;
    cp.At(step);
    EXPECT_EQ(Word(3), step);
    EXPECT_EQ(Inner(false), 1);
    EXPECT_EQ(Depth(), 1);
    // Inner's entry was number 2 and began at word 4; returning lowered the depth without erasing
    // it.
    EXPECT_EQ(Word(4), FourCC("Inne"));  // the callee's words stay
  }
  EXPECT_EQ(Depth(), 0);
}

TEST_F(TraceTest, AnExceptionUnwindsWithoutPopping) {
  Checkpoints cp("Outer", MOX_HERE);
  try {
    Inner(true);
  } catch (const std::runtime_error&) {
    EXPECT_EQ(Depth(), 2);  // the failing function's entry is still there
    // The line number is the low 16 bits of the location in word 6, read from the trace so that
    // edits to Inner don't break the test.
    EXPECT_EQ(Text(TraceLine(nullptr, 0)), "Inner    1+" + std::to_string(Word(6) & 0xFFFF));
  }
  const Location next = MOX_HERE;
  cp.At(next);  // the next step brings the depth back to this function
  EXPECT_EQ(Depth(), 1);
  EXPECT_EQ(Word(3), next);
}

TEST_F(TraceTest, GuardInAnUnwindingDestructorStillPops) {
  // A guard made while an exception is already in flight pops normally.
  struct Cleanup {
    // The guard has to tell an exception thrown during its own life from one already under way. If
    // it asked only whether any exception is in flight, it would leave its entry behind.
    ~Cleanup() { Checkpoints cp("Cleanup", MOX_HERE); }
  };
  // With this entry as the base, a forgotten pop would show as depth 2.
  PushTrace("Base", 0);
  try {
    Cleanup c;
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Depth(), 1);
}

TEST(TraceThreads, EachThreadHasItsOwnTrace) {
  // Each thread stops at its first wrong line and leaves that text in seen. The final value
  // "1+999" is therefore reached only if all 1000 rounds matched, and a trace shared by both
  // threads would mix up names or numbers.
  auto run = [](const char* name, std::string* seen) {
    for (int i = 0; i < 1000; ++i) {
      PushTrace(TraceName::Of(name), MakeLocation(1, i));
      *seen = Text(TraceLine(nullptr, 0));
      PopTrace();
      if (*seen != std::string(name) + " 1+" + std::to_string(i)) return;
    }
  };
  std::string a;
  std::string b;
  std::thread ta(run, "Left", &a);
  std::thread tb(run, "Rite", &b);
  // Both threads must have ended before their strings are read here.
  ta.join();
  tb.join();
  EXPECT_EQ(a, "Left 1+999");
  EXPECT_EQ(b, "Rite 1+999");
}

}  // namespace
}  // namespace mox
