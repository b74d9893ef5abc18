// The resource cache: hits without reads, invalidation by stores and closes,
// lookups without a file, least-recently-used replacement, multi-part
// values, the dead cache; and two processes using one resource file at once.
#include <gtest/gtest.h>

#include <fstream>

#include "res_file_support.h"
#include "runtime/resources/res_blocks.h"

namespace mox {
namespace {

using testing::kIcon;
using testing::kTitl;
using testing::ReadImage;
using testing::ResImage;
using testing::Seq;
using testing::Values;
using testing::Words;

class ResCache : public testing::ResFileTest {
 protected:
  // Overwrites word `word` of block `block` on disk behind the file layer.
  void Poke(const std::string& name, int32_t block, int32_t word, int32_t value) {
    // Opening for both input and output keeps the rest of the file; output alone would truncate
    // it. The stream closes on return, so the bytes are written out before the test reads again.
    std::fstream f(PathFor(name), std::ios::in | std::ios::out | std::ios::binary);
    // Blocks are 4096 bytes and words 4, so word 1020 of block 1 lies at 4096 + 4080 = 8176.
    f.seekp(static_cast<std::streamoff>(block) * 4096 + 4 * word);
    // Writes the low byte first: 99 becomes 63 00 00 00 in hex.
    for (int b = 0; b < 4; ++b) f.put(static_cast<char>(static_cast<uint32_t>(value) >> (8 * b)));
  }
  // Looks up through the cache, and with a null rec in the cache alone. The tests set it against
  // Read, which shows what the file holds.
  Ref<IntArray> Get(FileRec* rec, int32_t type, int32_t id) { return Cache_GetRes(rec, type, id, 0); }
};

TEST_F(ResCache, ASecondLookupDoesNotReadTheFile) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {10, 20, 30});
  Ref<IntArray> first = Get(rec, kIcon, 1);
  EXPECT_EQ(Values(first.get()), (std::vector<int32_t>{10, 20, 30}));
  Poke("a.res", 1, 1020, 99);  // the value's first word
  // Proves that the change reached the file, so the old values below can come only from the cache.
  EXPECT_EQ(Read(rec, kIcon, 1), (std::vector<int32_t>{99, 20, 30}));
  Ref<IntArray> second = Get(rec, kIcon, 1);
  EXPECT_EQ(second.get(), first.get());
  EXPECT_EQ(Values(second.get()), (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(ResCache, AStoreDropsTheCachedCopyUnlessItIsTheSameArray) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1});
  Ref<IntArray> cached = Get(rec, kIcon, 1);
  // Changes the cached array in place. Storing that same array keeps the entry, since it already
  // holds what the file gets.
  cached->Data()[0] = 2;
  NewResource(rec, kIcon, 1, nullptr, cached.Share());
  EXPECT_EQ(Get(rec, kIcon, 1).get(), cached.get());
  EXPECT_EQ(Read(rec, kIcon, 1), std::vector<int32_t>{2});

  Store(rec, kIcon, 1, {3});
  Ref<IntArray> fresh = Get(rec, kIcon, 1);
  // cached still holds its array, so the new one cannot have the same address by chance.
  EXPECT_NE(fresh.get(), cached.get());
  EXPECT_EQ(Values(fresh.get()), std::vector<int32_t>{3});
  DelResource(rec, kIcon, 1, nullptr);
  EXPECT_EQ(Get(rec, kIcon, 1).get(), nullptr);
}

TEST_F(ResCache, ALookupWithoutAFileFindsAnyFilesEntryAndNeverReads) {
  FileRec* a = NewRes("a.res");
  FileRec* b = NewRes("b.res");
  Store(a, kIcon, 1, {1});
  Store(b, kIcon, 2, {2});
  // Stored but never looked up through b, so it is not in the cache: the lookup without a file
  // finds nothing, although the file has it.
  Store(b, kIcon, 3, {3});
  Ref<IntArray> one = Get(a, kIcon, 1);
  Ref<IntArray> two = Get(b, kIcon, 2);
  EXPECT_EQ(Get(nullptr, kIcon, 1).get(), one.get());
  EXPECT_EQ(Get(nullptr, kIcon, 2).get(), two.get());
  EXPECT_EQ(Get(nullptr, kIcon, 3).get(), nullptr);
  EXPECT_EQ(Get(nullptr, kTitl, 1).get(), nullptr);
  // The file's own key tells files apart.
  EXPECT_EQ(Get(b, kIcon, 1).get(), nullptr);
}

TEST_F(ResCache, TheLeastRecentlyUsedValueIsReplaced) {
  FileRec* rec = NewRes("a.res");
  // All stores come before the first lookup, so from then on only lookups decide what the cache
  // holds.
  for (int32_t id = 1; id <= 600; ++id) Store(rec, kIcon, id, {id});
  // Fills the cache, which holds 256 values.
  for (int32_t id = 1; id <= 256; ++id) Get(rec, kIcon, id);
  // Id 1 is used before every new value comes in; the others age out in the
  // order they came.
  for (int32_t id = 257; id <= 600; ++id) {
    Get(rec, kIcon, 1);
    Get(rec, kIcon, id);
  }
  // Lookups without a file never read, so from here on they show just what is still cached.
  EXPECT_NE(Get(nullptr, kIcon, 1).get(), nullptr);
  // Id 1 keeps one of the 256 places, which leaves 255 for the newest others, ids 346 to 600. So 2
  // to 345 must be gone.
  for (int32_t id = 2; id <= 600 - 255; ++id) EXPECT_EQ(Get(nullptr, kIcon, id).get(), nullptr) << id;
  for (int32_t id = 600 - 254; id <= 600; ++id) {
    Ref<IntArray> v = Get(nullptr, kIcon, id);
    EXPECT_EQ(Values(v.get()), std::vector<int32_t>{id});
  }
}

TEST_F(ResCache, MultiPartValuesAreJoined) {
  FileRec* rec = NewRes("a.res");
  // A one-word head has the id of the first part in its high 16 bits and the total number of words
  // in the low 16.
  Store(rec, kIcon, 5, {20 << 16 | 7});       // parts from id 20, 7 words
  Store(rec, kIcon, 6, {-2, 30 << 16 | 4});   // the two-word head
  Store(rec, kIcon, 7, {0 << 16 | 3});        // no first part
  Store(rec, kIcon, 8, {40 << 16 | 5});       // part 41 missing
  Store(rec, kIcon, 9, {1, 2, 3});            // not a head: a plain value
  Store(rec, kIcon, 20, {1, 2, 3});
  // Part 20 fills 3 of the 7 words, so only 4, 5, 6 and 7 are taken from here and the 8 is left
  // out.
  Store(rec, kIcon, 21, {4, 5, 6, 7, 8});     // the last words do not fit
  Store(rec, kIcon, 30, {9, 9});
  Store(rec, kIcon, 31, {8});                 // offset 3 = total - 1: the last word stays 0
  Store(rec, kIcon, 40, {1, 1});
  // The top bit of the id asks for the joined value. The cast comes before the addition, so the
  // sum starts at INT_MIN and cannot overflow for these small ids.
  auto multi = [](int32_t n) { return static_cast<int32_t>(0x80000000u) + n; };
  EXPECT_EQ(Values(Get(rec, kIcon, multi(5)).get()), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // Part 30 gives words 0 and 1 and part 31 gives word 2. No part 32 is stored, yet the result is
  // not null: its last word is just 0.
  EXPECT_EQ(Values(Get(rec, kIcon, multi(6)).get()), (std::vector<int32_t>{9, 9, 8, 0}));
  EXPECT_EQ(Get(rec, kIcon, multi(7)).get(), nullptr);
  EXPECT_EQ(Get(rec, kIcon, multi(8)).get(), nullptr);
  EXPECT_EQ(Values(Get(rec, kIcon, multi(9)).get()), (std::vector<int32_t>{1, 2, 3}));
  // The lookups that gave up half-way, 7 and 8, must have let go of their locks too.
  EXPECT_EQ(TracedLocksHeld(), 0);
}

TEST_F(ResCache, ClosingAFileDropsItsEntries) {
  FileRec* a = NewRes("a.res");
  FileRec* b = NewRes("b.res");
  Store(a, kIcon, 1, {1});
  Store(b, kTitl, 1, {2});
  Get(a, kIcon, 1);
  Get(b, kTitl, 1);
  Close(a);
  // Without a file the lookup cannot read the value back in, so null means that the entry is gone;
  // b's entry has to survive.
  EXPECT_EQ(Get(nullptr, kIcon, 1).get(), nullptr);
  EXPECT_NE(Get(nullptr, kTitl, 1).get(), nullptr);
}

TEST_F(ResCache, EmptyingTheCache) {
  testing::LogCapture log;
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1, 2});
  Get(rec, kIcon, 1);
  // 0 only has the cache logged, while 1 below also empties it.
  DebugResCache(0);
  EXPECT_TRUE(log.Has("% ResCache "));
  EXPECT_TRUE(log.Has(" -- CachDbg ("));
  DebugResCache(1);
  EXPECT_TRUE(log.Has(" -- CachZap ("));
  EXPECT_EQ(Get(nullptr, kIcon, 1).get(), nullptr);
}

// Both start at -1, so the values checked later show that the hook really ran.
int32_t fail_clock = -1;
int32_t fail_base = -1;
void RecordFail(int32_t clock_k, int32_t base_k) {
  fail_clock = clock_k;
  fail_base = base_k;
}

TEST_F(ResCache, ADeadCacheGivesNullButFailuresKeepTheirCodes) {
  testing::LogCapture log;
  InstallCacheFailHook(&RecordFail);
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1});
  // Puts the value in the cache first, so that null after the cache is marked dead is not just a
  // missing entry.
  Get(rec, kIcon, 1);
  MarkResCacheDead();
  // The hook is global, so it is taken out as soon as the one call that should reach it is over.
  InstallCacheFailHook(nullptr);
  EXPECT_EQ(fail_clock, 2);
  EXPECT_EQ(fail_base, 2);
  EXPECT_TRUE(log.Has("%% CaGetRes "));
  EXPECT_EQ(Get(rec, kIcon, 1).get(), nullptr);
  EXPECT_EQ(GetStrRes(rec, kIcon, 1).get(), nullptr);
  // Counted here so that the check below sees only what the failed GetResData adds.
  size_t lines = log.Lines().size();
  // Cleared so that the code read afterwards must come from the next call.
  SetErrCode(0);
  EXPECT_EQ(GetResData(rec, kIcon, 7, nullptr, nullptr), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotFound);
  EXPECT_EQ(log.Lines().size(), lines + 1);  // only the " -- 'Icon' 7" line: no "** FileError "
  EXPECT_FALSE(log.Has("** FileError "));
  // The file itself still works.
  EXPECT_EQ(Read(rec, kIcon, 1), std::vector<int32_t>{1});
}

// Two processes store and read in one file at once; the file stays sound.
TEST_F(ResCache, TwoProcessesShareAFile) {
  FileRec* rec = NewRes("shared.res");
  constexpr int32_t kEach = 150;
  std::atomic<int32_t> wrong{0};
  auto body = [&](int32_t type) {
    // type is copied because it is a parameter of body and is gone once body returns. The rest may
    // stay references, as both processes are joined before the test's locals go.
    return [&, type](ProcessRec*) {
      for (int32_t id = 1; id <= kEach; ++id) {
        NewResource(rec, type, id, nullptr, Words(Seq(1 + id % 40, id)));
        // The result code belongs to the process, so one process does not see a failure of the
        // other here.
        if (GetErrCode() != 0) wrong.fetch_add(1);
        if (Values(GetResArray(rec, type, id).get()) != Seq(1 + id % 40, id)) wrong.fetch_add(1);
        // The id looked up is still there: id 9 asks for 3, which is deleted only when id reaches
        // 15.
        if (id % 3 == 0) Cache_GetRes(rec, type, id / 3, 0);
        // Over the whole run this removes ids 1 to 30. Each process has a type of its own, so what
        // must remain is known exactly although the two interleave freely.
        if (id % 5 == 0) DelResource(rec, type, id / 5, nullptr);
      }
    };
  };
  ProcessRec* p = testing::StartTestProcess(testing::UniqueName("ResA"), body(kIcon));
  ProcessRec* q = testing::StartTestProcess(testing::UniqueName("ResB"), body(kTitl));
  testing::Join(p);
  testing::Join(q);
  EXPECT_EQ(wrong.load(), 0);
  ResImage image = Image("shared.res");
  // Stops here on a damaged image, since the at calls below would throw on missing entries.
  ASSERT_TRUE(image.ok);
  for (int32_t type : {kIcon, kTitl}) {
    // 150 stored less 30 deleted leaves 120 ids for each type.
    EXPECT_EQ(image.ids.at(type).size(), static_cast<size_t>(kEach - kEach / 5)) << type;
    for (int32_t id = 1; id <= kEach; ++id) {
      bool deleted = id <= kEach / 5;
      EXPECT_EQ(image.values.count({type, id}), deleted ? 0u : 1u) << id;
      if (!deleted) {
        EXPECT_EQ(image.values.at({type, id}), Seq(1 + id % 40, id)) << id;
      }
    }
  }
}

}  // namespace
}  // namespace mox
