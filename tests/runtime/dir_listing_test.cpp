/*
 * Checks folder records: a folder is opened like a file, and its entries are then read one at a
 * time, either as names with NextLine or as kind and times with DirEntryInfo. The record carries
 * the state of the listing from call to call, so the results depend on how many entries were read
 * before. Seeking can repeat the last entry or start the listing over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include "host/system/clock.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_read.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/text/str_codes.h"
#include "runtime/format/str_date.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::S;
using testing::Text;

// A folder with the files b.txt, A.txt, notes.TXT, c.txt.bak, abc and the
// folder sub, and its folder record.
class DirListing : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.txt", "A.txt", "notes.TXT", "c.txt.bak", "abc"}) ::WriteText(folder_ / name, "x");
    mkdir((folder_ / "sub").c_str(), 0700);
    rec_ = OpenPath(S(folder_.path()), 0x10);
    ASSERT_NE(rec_, nullptr);
  }
  // Reads on from the present entry until NextLine gives a null Ref, which uses the listing up.
  std::vector<std::string> Rest() {
    std::vector<std::string> names;
    while (Ref<Str> name = NextLine(rec_)) names.push_back(Text(name));
    return names;
  }

  TempFolder folder_;
  FileRec* rec_ = nullptr;
};

TEST_F(DirListing, EntriesComeDotsFirstThenByNameWithoutCase) {
  EXPECT_EQ(rec_->mode, kModeFolder);
  EXPECT_EQ(Rest(), (std::vector<std::string>{".", "..", "A.txt", "abc", "b.txt", "c.txt.bak", "notes.TXT", "sub"}));
  EXPECT_EQ(NextLine(rec_).get(), nullptr);
  // Opening the folder again restarts its listing on the same record.
  EXPECT_EQ(OpenPath(S(folder_.path()), 0x10), rec_);
  EXPECT_EQ(Text(NextLine(rec_)), ".");
}

TEST_F(DirListing, SeekStepsBackAndRestarts) {
  for (int i = 0; i < 4; ++i) NextLine(rec_);  // ., .., A.txt, abc
  EXPECT_EQ(FilePosition(rec_), 4);
  // Position 4 means four entries were read; going to 3 makes the fourth, "abc", come again.
  SeekFile(rec_, 3);
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_EQ(FilePosition(rec_), 3);
  SeekFile(rec_, 3);  // already stepped back there
  EXPECT_EQ(GetErrCode(), 0);
  EXPECT_EQ(Text(NextLine(rec_)), "abc");  // entry 4 again
  EXPECT_EQ(Text(NextLine(rec_)), "b.txt");
  // Five entries have been read by now, so this asks for the present position and moves nothing.
  SeekFile(rec_, 5);
  EXPECT_EQ(GetErrCode(), 0);
  // From 5 this would be three steps back, which a listing refuses, unlike a single step or a
  // return to 0.
  SeekFile(rec_, 2);
  EXPECT_EQ(GetErrCode(), kErrBadPosition);
  SeekFile(rec_, 0);
  // Going to 0 gives up the running search; the next read begins a new one and sets the code
  // again.
  EXPECT_EQ(rec_->find_handle, 0);
  EXPECT_EQ(rec_->listing_code, 0);
  EXPECT_EQ(Text(NextLine(rec_)), ".");
  EXPECT_EQ(rec_->listing_code, CurrentProcessCode());  // the code of the listing process
}

TEST_F(DirListing, EntryInfoGivesKindAndTimes) {
  struct utimbuf times = {1700000000, 1700000000};
  utime((folder_ / "A.txt").c_str(), &times);
  Ref<IntArray> info = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(4, kKindWords, 0)));
  std::vector<int32_t> kinds;
  while (int32_t n = DirEntryInfo(rec_, info.get())) {
    EXPECT_EQ(n, 3);
    EXPECT_EQ(info->Data()[3], 0);
    kinds.push_back(info->Data()[0]);
    if (rec_->entry.name == "A.txt") {
      host::LocalTime t = host::LocalTimeAt(1700000000);
      // The entry's time is in the program's own seconds, computed from local calendar fields, not
      // the system's raw count.
      EXPECT_EQ(info->Data()[1], DateToSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second));
    }
  }
  int32_t text = PackChars4("TEXT"), data = PackChars4("Data");
  // In listing order, the folders ".", ".." and "sub" give 0. The extension is matched without
  // case and only the last one counts, so "notes.TXT" is text while "c.txt.bak" is data.
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, text, data, text, data, text, 0}));
  // Two words: no creation time.
  SeekFile(rec_, 0);
  Ref<IntArray> pair = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(2, kKindWords, 0)));
  EXPECT_EQ(DirEntryInfo(rec_, pair.get()), 2);
  Ref<IntArray> one = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(1, kKindWords, 0)));
  // One word is too few, and the result is 0, the same as at the end of the listing.
  EXPECT_EQ(DirEntryInfo(rec_, one.get()), 0);
  EXPECT_EQ(ReadWords(rec_, pair.Share()), 2);  // a folder record reads entries
  EXPECT_EQ(RefCount(pair.get()), 1);
}

TEST_F(DirListing, AMissingFolderListsNothing) {
  FileRec* none = OpenPath(S(folder_ / "none"), 0x10);
  // A missing folder still gets a record; its absence shows only when an entry is asked for.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(NextLine(none).get(), nullptr);
  EXPECT_EQ(none->find_handle, 0);
}

}  // namespace
}  // namespace mox
