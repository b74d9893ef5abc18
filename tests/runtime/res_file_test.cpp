// The resource file: its bytes on disk, value placement, continuation
// blocks, deletion, the bitmap, adoption of files that are not resource
// files, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "res_file_support.h"
#include "runtime/resources/res_blocks.h"

namespace mox {
namespace {

using testing::FileWords;
using testing::kIcon;
using testing::kTitl;
using testing::ReadImage;
using testing::ResImage;
using testing::Seq;
using testing::S;
using testing::Values;
using testing::WordAt;
using testing::Words;
using testing::WriteWordsFile;

class ResFile : public testing::ResFileTest {};

TEST_F(ResFile, NewFileIsTheBareIndexBlock) {
  testing::LogCapture log;
  NewRes("a.res");
  EXPECT_TRUE(log.Has("+InitRes true"));
  EXPECT_TRUE(log.Has("-InitRes true"));
  std::vector<int32_t> expected(1024, 0);
  expected[0] = 0x1DEAF00D;
  expected[1] = 1;
  expected[3] = 256;
  expected[256] = 1;
  EXPECT_EQ(ReadText(PathFor("a.res")).size(), 4096u);
  EXPECT_EQ(Disk("a.res"), expected);
}

// The words go to the file least significant byte first.
TEST_F(ResFile, WordsAreWrittenLittleEndian) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 7, {0x01020304});
  std::string bytes = ReadText(PathFor("a.res"));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x0D\xF0\xEA\x1D", 4));
  EXPECT_EQ(bytes.substr(4096 + 4 * 1022, 4), std::string("\x04\x03\x02\x01", 4));
  // Word 2 of a list block reads as the type's characters.
  EXPECT_EQ(bytes.substr(4096 + 8, 4), "Icon");
}

TEST_F(ResFile, FirstSmallResourceMakesBlockOneItsListBlock) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 5, Seq(10, 100));
  EXPECT_EQ(ReadText(PathFor("a.res")).size(), 8192u);
  std::vector<int32_t> w = Disk("a.res");
  EXPECT_EQ(w[0], 0x1DEAF00D);
  EXPECT_EQ(w[1], 2);
  EXPECT_EQ(w[5], 1);
  EXPECT_EQ(std::vector<int32_t>(w.begin() + 6, w.begin() + 10), (std::vector<int32_t>{kIcon, 4096 + 3, 1, 0}));
  EXPECT_EQ(w[256], 3);
  EXPECT_EQ(WordAt(w, 1, 0), 0);
  EXPECT_EQ(WordAt(w, 1, 1), 1013);
  EXPECT_EQ(WordAt(w, 1, 2), SwappedType(kIcon));
  EXPECT_EQ(std::vector<int32_t>(w.begin() + 1024 + 3, w.begin() + 1024 + 8), (std::vector<int32_t>{5, 0, 1013, 10, 0}));
  EXPECT_EQ(std::vector<int32_t>(w.begin() + 1024 + 1013, w.begin() + 1024 + 1023), Seq(10, 100));
  EXPECT_EQ(WordAt(w, 1, 1023), 0);
  EXPECT_EQ(Read(rec, kIcon, 5), Seq(10, 100));
}

TEST_F(ResFile, ValuesArePlacedBySize) {
  struct Case {
    int32_t length;
    bool own_block;
    int32_t word_1023;  // of the value's own block
  } cases[] = {
      {332, false, 0},
      {333, true, SwappedType(kIcon)},
      {1022, true, SwappedType(kIcon)},
      {1023, true, 0},
      {1024, true, 1024},  // the value's own last word
  };
  for (const Case& c : cases) {
    std::string name = "p" + std::to_string(c.length);
    FileRec* rec = NewRes(name);
    Store(rec, kIcon, 1, Seq(c.length, 1));
    std::vector<int32_t> w = Disk(name);
    int32_t loc = WordAt(w, 1, 5);
    EXPECT_EQ(loc & 0xFFF, c.own_block ? 0 : 1023 - c.length) << c.length;
    EXPECT_EQ(loc >> 12, c.own_block ? 2 : 0) << c.length;
    if (c.own_block) {
      EXPECT_EQ(WordAt(w, 2, 1023), c.word_1023) << c.length;
    }
    EXPECT_EQ(Read(rec, kIcon, 1), Seq(c.length, 1)) << c.length;
    EXPECT_TRUE(ReadImage(w).ok);
  }
}

TEST_F(ResFile, LongerValuesAreCutWithALogLine) {
  testing::LogCapture log;
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 3, Seq(1025, 1));
  EXPECT_EQ(Read(rec, kIcon, 3), Seq(1024, 1));
  EXPECT_TRUE(log.Has("?? ---- New_Res 'Icon' 3 + 0401"));
}

TEST_F(ResFile, ReplacementKeepsOrMovesThePlace) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, Seq(20, 1));
  Store(rec, kIcon, 2, Seq(5, 50));
  int32_t first_loc = WordAt(Disk("a.res"), 1, 5);
  Store(rec, kIcon, 1, Seq(12, 900));
  std::vector<int32_t> w = Disk("a.res");
  EXPECT_EQ(WordAt(w, 1, 5), first_loc);
  EXPECT_EQ(WordAt(w, 1, 6), 12);
  EXPECT_EQ(Read(rec, kIcon, 1), Seq(12, 900));

  Store(rec, kIcon, 2, Seq(30, 70));
  w = Disk("a.res");
  EXPECT_EQ(WordAt(w, 1, 9), 2 << 12);  // a new own block
  EXPECT_EQ(Read(rec, kIcon, 2), Seq(30, 70));
  EXPECT_EQ(Read(rec, kIcon, 1), Seq(12, 900));
  ResImage image = ReadImage(w);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.values.at({kIcon, 2}), Seq(30, 70));
}

// Reads of every entry by id and by index, checked against the oracle's
// reading of the file.
void ExpectReadsMatch(FileRec* rec, const ResImage& image, int32_t type) {
  const std::vector<int32_t>& ids = image.ids.at(type);
  EXPECT_EQ(CountRes(rec, type), static_cast<int32_t>(ids.size()));
  for (size_t k = 0; k < ids.size(); ++k) {
    auto i = static_cast<int32_t>(k);
    EXPECT_EQ(ResIdAt(rec, type, i), ids[k]) << k;
    const std::vector<int32_t>& value = image.values.at({type, ids[k]});
    Ref<IntArray> by_index = NewIntAry(0, static_cast<int32_t>(value.size()));
    EXPECT_EQ(GetResAt(rec, type, i, by_index.Share()), static_cast<int32_t>(value.size()));
    EXPECT_EQ(Values(by_index.get()), value);
    EXPECT_EQ(Values(GetResArray(rec, type, ids[k]).get()), value) << ids[k];
  }
}

TEST_F(ResFile, AFullListBlockGetsAContinuation) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1000, Seq(400, 1));  // large first: no packing, small values share blocks
  for (int32_t id = 1; id <= 256; ++id) Store(rec, kIcon, id, {id, -id});
  std::vector<int32_t> w = Disk("a.res");
  int32_t next = WordAt(w, 1, 0);
  EXPECT_GT(next, 1);
  EXPECT_EQ(WordAt(w, 1, 1023), static_cast<int32_t>(0x80000000u) | next);
  EXPECT_EQ(WordAt(w, next, 3), 255);
  EXPECT_EQ(WordAt(w, next, 2), SwappedType(kIcon));
  ResImage image = ReadImage(w);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.ids.at(kIcon).size(), 257u);
  ExpectReadsMatch(rec, image, kIcon);
  EXPECT_EQ(ResIdAt(rec, kIcon, 257), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotFound);
}

TEST_F(ResFile, PackedValuesKeepTheirMarginToTheEntries) {
  FileRec* rec = NewRes("a.res");
  // Entry k sits at word 3 + 4k, the values reach down to 1023 - 10(k + 1):
  // the 73rd would come closer than 9 words.
  for (int32_t id = 1; id <= 80; ++id) Store(rec, kTitl, id, Seq(10, 100 * id));
  std::vector<int32_t> w = Disk("a.res");
  int32_t next = WordAt(w, 1, 0);
  EXPECT_EQ(WordAt(w, 1, 3 + 4 * 72), static_cast<int32_t>(0x80000000u) | next);
  EXPECT_EQ(WordAt(w, 1, 1), 1023 - 720);
  EXPECT_EQ(WordAt(w, next, 3), 73);
  EXPECT_GE(WordAt(w, next, 5), 4096);  // the continuation stores into a shared block
  ResImage image = ReadImage(w);
  ASSERT_TRUE(image.ok);
  ExpectReadsMatch(rec, image, kTitl);
}

TEST_F(ResFile, EntriesOfLengthZero) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1});
  NewResource(rec, kIcon, 2, nullptr, nullptr);
  EXPECT_EQ(CountRes(rec, kIcon), 2);
  EXPECT_EQ(GetResData(rec, kIcon, 2, nullptr, NewIntAry(0, 4)), 0);
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_EQ(GetResArray(rec, kIcon, 2).get(), nullptr);
  EXPECT_EQ(Cache_GetRes(rec, kIcon, 2, 0).get(), nullptr);
  DelResource(rec, kIcon, 2, nullptr);
  EXPECT_EQ(CountRes(rec, kIcon), 1);
  EXPECT_EQ(GetResData(rec, kIcon, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotFound);
  EXPECT_EQ(Read(rec, kIcon, 1), std::vector<int32_t>{1});
}

TEST_F(ResFile, DeletingFreesOwnBlocksAndClosesTheRun) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 2, Seq(3, 7));     // packed in list block 1
  Store(rec, kIcon, 1, Seq(500, 1));   // block 2
  Store(rec, kIcon, 3, Seq(600, 2));   // block 3
  EXPECT_EQ(Disk("a.res")[256], 0xF);
  DelResource(rec, kIcon, 1, nullptr);
  std::vector<int32_t> w = Disk("a.res");
  EXPECT_EQ(w[256], 0xB);
  EXPECT_EQ(w[1], 4);  // not the last block: the count stays
  EXPECT_EQ(WordAt(w, 1, 3), 2);
  EXPECT_EQ(WordAt(w, 1, 7), 3);  // the last entry moved into the freed slot
  EXPECT_EQ(WordAt(w, 1, 11), 0);
  DelResource(rec, kIcon, 3, nullptr);
  w = Disk("a.res");
  EXPECT_EQ(w[256], 0x3);
  EXPECT_EQ(w[1], 3);
  DelResource(rec, kIcon, 2, nullptr);
  EXPECT_EQ(CountResTypes(rec), 1);
  EXPECT_EQ(ResTypeAt(rec, 0), kIcon);
  EXPECT_EQ(ResTypeAt(rec, 1), 0);
  EXPECT_EQ(CountRes(rec, kIcon), 0);
  EXPECT_EQ(CountRes(rec, kTitl), 0);
  // A freed block is handed out again.
  Store(rec, kTitl, 9, Seq(400, 3));
  EXPECT_EQ(Disk("a.res")[256], 0xF);  // list block 2 for the new type, block 3 for the value
  EXPECT_EQ(Read(rec, kTitl, 9), Seq(400, 3));
}

TEST_F(ResFile, DeletingBeforeAContinuationMovesTheMarkerDown) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1000, Seq(400, 1));
  for (int32_t id = 1; id <= 256; ++id) Store(rec, kIcon, id, {id});
  DelResource(rec, kIcon, 5, nullptr);
  std::vector<int32_t> w = Disk("a.res");
  int32_t next = WordAt(w, 1, 0);
  EXPECT_EQ(WordAt(w, 1, 1019), static_cast<int32_t>(0x80000000u) | next);
  EXPECT_EQ(WordAt(w, 1, 1023), 0);
  ResImage image = ReadImage(w);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.values.count({kIcon, 5}), 0u);
  ExpectReadsMatch(rec, image, kIcon);
}

TEST_F(ResFile, TheBitmapWindowSlidesWhenFull) {
  // An index whose 768 bitmap words are all used, with one type whose list
  // block 1 holds one entry.
  std::vector<int32_t> w(2048, 0);
  w[0] = 0x1DEAF00D;
  w[1] = 24576;
  w[3] = 256;
  w[5] = 1;
  w[6] = kIcon;
  w[7] = 4096 + 3;
  w[8] = 1;
  for (int32_t k = 256; k < 1024; ++k) w[k] = -1;
  w[1024 + 2] = SwappedType(kIcon);
  w[1024 + 3] = 1;
  w[1024 + 5] = 1022;
  w[1024 + 6] = 1;
  w[1024 + 1022] = 77;
  WriteWordsFile(PathFor("full.res"), w);
  FileRec* rec = OpenRes("full.res");
  Store(rec, kIcon, 2, Seq(400, 5));
  std::vector<int32_t> idx = FileWords(PathFor("full.res"), 8192);
  EXPECT_EQ(std::filesystem::file_size(PathFor("full.res")), 24577u * 4096);
  EXPECT_EQ(idx[4], 12288);
  EXPECT_EQ(idx[1], 24577);
  EXPECT_EQ(idx[256 + 383], -1);
  EXPECT_EQ(idx[256 + 384], 1);
  EXPECT_EQ(idx[1023], 0);
  EXPECT_EQ(WordAt(idx, 1, 9), 24576 << 12);
  EXPECT_EQ(Read(rec, kIcon, 2), Seq(400, 5));
  EXPECT_EQ(Read(rec, kIcon, 1), std::vector<int32_t>{77});
}

TEST_F(ResFile, StringResources) {
  FileRec* rec = NewRes("a.res");
  NewStrRes(rec, kTitl, 1, nullptr, S("Window title"));
  NewStrRes(rec, kTitl, 2, nullptr, S("abcd"));
  EXPECT_EQ(GetResData(rec, kTitl, 1, nullptr, nullptr), 4);
  EXPECT_EQ(GetResData(rec, kTitl, 2, nullptr, nullptr), 2);
  EXPECT_EQ(testing::Text(GetStrRes(rec, kTitl, 1)), "Window title");
  EXPECT_EQ(testing::Text(GetStrRes(rec, kTitl, 2)), "abcd");
  EXPECT_EQ(GetStrRes(rec, kTitl, 3).get(), nullptr);
  EXPECT_EQ(GetStrRes(rec, kTitl, 0).get(), nullptr);
  NewStrRes(rec, kTitl, 2, nullptr, nullptr);
  EXPECT_EQ(CountRes(rec, kTitl), 1);
}

TEST_F(ResFile, CopiesAreClippedToTheArray) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, Seq(8, 1));
  Ref<IntArray> small = NewIntAry(0, 3);
  EXPECT_EQ(GetResData(rec, kIcon, 1, nullptr, small.Share()), 8);
  EXPECT_EQ(Values(small.get()), Seq(3, 1));
  // A length beyond the array stores only what the array holds.
  New_Resource(rec, kIcon, 2, Words(Seq(4, 9)), 40, 1);
  EXPECT_EQ(Read(rec, kIcon, 2), Seq(3, 10));
}

TEST_F(ResFile, BadIdsAndFilesAreRefused) {
  testing::LogCapture log;
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1});
  for (int32_t id : {0, -1, -5, static_cast<int32_t>(0x80000001u)}) {
    SetErrCode(0);
    NewResource(rec, kIcon, id, nullptr, Words({4}));
    EXPECT_EQ(GetErrCode(), kErrResNotFound) << id;
  }
  EXPECT_EQ(CountRes(rec, kIcon), 1);
  EXPECT_EQ(GetResData(rec, kIcon, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotFound);
  EXPECT_TRUE(log.Has(" -- 'Icon' 00 "));
  EXPECT_EQ(GetResData(rec, kIcon, 9, nullptr, nullptr), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotFound);
  EXPECT_TRUE(log.Has("** FileError 52 -248 +*"));
  EXPECT_TRUE(log.Has(" -- 'Icon' 9"));

  FileRec* folder = OpenRes("", 0x10);
  EXPECT_EQ(CountResTypes(folder), 0);
  EXPECT_EQ(GetErrCode(), kErrResNotResFile);
  Close(rec);
  EXPECT_EQ(CountResTypes(rec), 0);
  EXPECT_EQ(GetErrCode(), kErrNotOpen);
}

TEST_F(ResFile, TheEightyFourthTypeFails) {
  FileRec* rec = NewRes("a.res");
  for (int32_t t = 0; t < 83; ++t) Store(rec, FourCC("T000") + t, 1, {t});
  NewResource(rec, FourCC("Tzzz"), 1, nullptr, Words({1}));
  EXPECT_EQ(GetErrCode(), kErrResNoTypeRoom);
  EXPECT_EQ(CountResTypes(rec), 83);
  ResImage image = Image("a.res");
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.types.size(), 83u);
  EXPECT_EQ(Read(rec, FourCC("T000") + 82, 1), std::vector<int32_t>{82});
}

// Files that are not resource files: a read never changes them.
TEST_F(ResFile, AdoptionOfOtherFiles) {
  testing::LogCapture log;
  std::string text(5000, 'x');
  WriteText(PathFor("t.txt"), text);
  FileRec* txt = OpenRes("t.txt");
  EXPECT_EQ(GetResArray(txt, kIcon, 1).get(), nullptr);
  EXPECT_EQ(GetErrCode(), kErrResReadOnly);
  EXPECT_EQ(CountResTypes(txt), 0);
  EXPECT_EQ(GetErrCode(), kErrResReadOnly);
  EXPECT_EQ(ReadText(PathFor("t.txt")), text);
  EXPECT_TRUE(log.Has("** FileError 38 -250 +*"));
  // A writer makes it a resource file.
  Store(txt, kIcon, 1, {5});
  EXPECT_EQ(ReadText(PathFor("t.txt")).size(), 8192u);

  WriteText(PathFor("empty"), "");
  FileRec* empty = OpenRes("empty");
  EXPECT_EQ(CountResTypes(empty), 0);
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_EQ(Disk("empty").size(), 1024u);
  EXPECT_EQ(Disk("empty")[0], 0x1DEAF00D);

  WriteText(PathFor("ro"), "");
  FileRec* ro = OpenRes("ro", kReadOnly);
  NewResource(ro, kIcon, 1, nullptr, Words({1}));
  EXPECT_EQ(GetErrCode(), kErrResReadOnly);
  EXPECT_EQ(ReadText(PathFor("ro")), "");

  WriteText(PathFor("ro.txt"), text);
  FileRec* ro_text = OpenRes("ro.txt", kReadOnly);
  NewResource(ro_text, kIcon, 1, nullptr, Words({1}));
  EXPECT_EQ(GetErrCode(), kErrResReadOnly);
  EXPECT_EQ(ReadText(PathFor("ro.txt")), text);
}

// Switching between files re-reads the index; a failed adoption leaves no
// file current, so the next use of the old file reads its own index again.
TEST_F(ResFile, TwoFilesInTurn) {
  FileRec* a = NewRes("a.res");
  FileRec* b = NewRes("b.res");
  Store(a, kIcon, 1, {1});
  Store(b, kTitl, 1, {2, 2});
  WriteText(PathFor("t.txt"), std::string(5000, 'y'));
  FileRec* txt = OpenRes("t.txt");
  EXPECT_EQ(Read(a, kIcon, 1), std::vector<int32_t>{1});
  EXPECT_EQ(CountResTypes(txt), 0);
  Store(a, kIcon, 2, {3});
  EXPECT_EQ(Read(b, kTitl, 1), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(CountRes(a, kIcon), 2);
  EXPECT_EQ(CountRes(b, kIcon), 0);
  EXPECT_TRUE(Image("a.res").ok);
  EXPECT_TRUE(Image("b.res").ok);
}

// A noisy file (mode bit 0x100) logs why a lookup failed, with a dump of
// the list block.
TEST_F(ResFile, NoisyFilesDumpTheBlockOfAFailedLookup) {
  testing::LogCapture log;
  FileRec* rec = OpenRes("noisy.res", kReadWrite | 0x100);
  InitResFile(rec);
  Store(rec, kIcon, 1, {0x41424344});
  EXPECT_EQ(GetResData(rec, kIcon, 2, nullptr, nullptr), 0);
  EXPECT_TRUE(log.Has("** FileEx 7 0"));
  EXPECT_TRUE(log.Has(" 000: 00000000 000003FE 6E6F6349 00000001         Icon"));
  EXPECT_TRUE(log.Has(" 3FC: 00000000 00000000 41424344 00000000         DCBA"));
}

// Each operation's last release records its level in the lock history.
TEST_F(ResFile, ReleasesRecordTheirLevels) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1});
  EXPECT_EQ(LockHistory() & 0xF, 4);
  EXPECT_EQ(GetResData(rec, kIcon, 1, nullptr, nullptr), 1);
  EXPECT_EQ(LockHistory() & 0xF, 3);
  EXPECT_EQ(GetResData(rec, kIcon, 2, nullptr, nullptr), 0);
  EXPECT_EQ(LockHistory() & 0xF, 3);  // site '4'
  EXPECT_TRUE(Valid_Res_Fi(rec, false, kResCheckOnly));
  EXPECT_EQ(LockHistory() & 0xFF, 0xA2);  // the wait and the release at '!'
  EXPECT_EQ(TracedLocksHeld(), 0);
}

// The keep-lock contract the cache relies on.
TEST_F(ResFile, KeepLockReadsLeaveTheLockAsTold) {
  FileRec* rec = NewRes("a.res");
  Store(rec, kIcon, 1, {1, 2});
  Store(rec, kIcon, 2, {});
  struct Case {
    int32_t type, id, max;
    int32_t result;
    int32_t held;
  } cases[] = {
      {kIcon, 1, 0, 2, 1},                                    // a value: kept
      {kIcon, 2, 5, 0, 0},                                    // length 0: released
      {kIcon, 3, 0, 0, 0},                                    // absent: released
      {kIcon, -1, 0, 2, 1},                                   // a count: kept
      {0, 0, 0, 1, 1},                                        // the types: kept
      {kIcon, static_cast<int32_t>(0x80000000u), -1, 1, 0},  // an id by index: released
  };
  for (const Case& c : cases) {
    ResLock(6);
    EXPECT_EQ(Get_Resource(rec, c.type, c.id, nullptr, 0, c.max, true), c.result) << c.id;
    EXPECT_EQ(TracedLocksHeld(), c.held) << c.id;
    if (TracedLocksHeld() > 0) ResRelease(6);
  }
}

// Copies of a valid file with words changed at random: every operation ends
// with a result code, never outside its arrays (the address sanitizer build
// checks). Under the thread sanitizer, which has nothing to check in one
// thread and makes each file operation ten times dearer, a tenth of them.
#if defined(__SANITIZE_THREAD__)
constexpr int kDamagedCopies = 1000;
#else
constexpr int kDamagedCopies = 10000;
#endif

TEST_F(ResFile, DamagedFilesGiveErrorCodes) {
  {
    // Two list blocks for 'Titl' (the packing margin ends the first), a
    // shared data block, and an own block for 'Icon'.
    FileRec* rec = NewRes("good.res");
    Store(rec, kIcon, 1000, Seq(400, 1));
    for (int32_t id = 1; id <= 3; ++id) Store(rec, kIcon, id, {id, id});
    for (int32_t id = 1; id <= 76; ++id) Store(rec, kTitl, id, Seq(10, id));
    Close(rec);
  }
  // The copies are changed as bytes: encoding a whole file per copy would
  // cost more than the operations under test.
  const std::string good = ReadText(PathFor("good.res"));
  const size_t words = good.size() / 4;
  std::mt19937 rng(20261228);
  const int32_t interesting[] = {0, 1, -1, 3, 255, 1023, 1024, 4096, 4099, 0x7FFFFFFF,
                                 static_cast<int32_t>(0x80000000u), static_cast<int32_t>(0x80000005u)};
  const std::set<int32_t> codes = {0, -248, -249, -250, -252, -253, -254, -255, -256};
  for (int copy = 0; copy < kDamagedCopies; ++copy) {
    std::string bytes = good;
    int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      // Mostly the words that hold structure: the index head and directory,
      // list-block heads and entries.
      size_t at = rng() % 3 == 0 ? rng() % words : (rng() % (words / 1024)) * 1024 + rng() % 48;
      uint32_t w = 0;
      for (int b = 3; b >= 0; --b) w = w << 8 | static_cast<uint8_t>(bytes[4 * at + b]);
      w = rng() % 2 == 0 ? static_cast<uint32_t>(interesting[rng() % std::size(interesting)]) : w ^ 1u << (rng() % 32);
      for (int b = 0; b < 4; ++b) bytes[4 * at + b] = static_cast<char>(w >> (8 * b));
    }
    if (copy % 50 == 0) bytes.resize(bytes.size() - 1 - rng() % 8192);
    // A new file each time: rewriting one file in place waits for the disk.
    std::string name = "bad" + std::to_string(copy);
    WriteText(PathFor(name), bytes);
    FileRec* rec = OpenRes(name);
    Ref<IntArray> buffer = NewIntAry(0, 64);
    int32_t types = CountResTypes(rec);
    EXPECT_TRUE(codes.count(GetErrCode())) << copy;
    // One type a copy, by turns: its last entry or one at random.
    if (types > 0) {
      int32_t type = ResTypeAt(rec, copy % std::min(types, 3));
      int32_t n = CountRes(rec, type);
      int32_t i = copy % 2 == 0 && n > 0 ? n - 1 : static_cast<int32_t>(rng() % 80);
      int32_t id = ResIdAt(rec, type, i);
      EXPECT_LE(GetResAt(rec, type, i, buffer.Share()), 1024);
      if (id > 0) {
        EXPECT_LE(Values(GetResArray(rec, type, id).get()).size(), 1024u);
      }
    }
    EXPECT_LE(GetResData(rec, kTitl, 1 + static_cast<int32_t>(rng() % 80), nullptr, buffer.Share()), 1024);
    EXPECT_TRUE(codes.count(GetErrCode())) << copy;
    if (copy % 8 == 0) {
      NewResource(rec, kTitl, 1 + static_cast<int32_t>(rng() % 80), nullptr,
                  Words(Seq(static_cast<int32_t>(rng() % 500), 1)));
      DelResource(rec, kIcon, 1 + static_cast<int32_t>(rng() % 4), nullptr);
      EXPECT_TRUE(codes.count(GetErrCode())) << copy;
    }
    Close(rec);
    std::filesystem::remove(PathFor(name));
  }
}

}  // namespace
}  // namespace mox
