/*
 * Builds real temporary folders and checks what a snapshot of them holds: order, dot entries,
 * kind, size and times. SnapshotFolder returns the whole list at once, or nothing plus an error
 * code. StartListing wraps the same idea in a handle, which NextListingEntry steps through and
 * EndListing gives up. Files made after the snapshot do not appear in it.
 */
#include "host/system/dir_snapshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

// Keeps the entries' order, so comparing the result checks sorting as well as content.
std::vector<std::string> Names(const std::vector<host::DirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

TEST(DirSnapshot, DotsFirstThenNamesWithoutCase) {
  TempFolder dir;
  // Readme and README must be two separate files, so the temporary folder needs a file system that
  // tells case apart.
  for (const char* name : {"Readme", "c", "B2", "a_", "README", "b.txt", "ab", "A.txt"}) WriteText(dir / name, "");
  ASSERT_EQ(mkdir((dir / "Sub").c_str(), 0700), 0);
  auto entries = host::SnapshotFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  // Letters fold to upper case, so "_" sorts after them; names equal but for
  // case keep byte order.
  std::vector<std::string> expected = {".", "..", "A.txt", "ab", "a_", "b.txt", "B2", "c", "README", "Readme", "Sub"};
  EXPECT_EQ(Names(*entries), expected);
}

TEST(DirSnapshot, EntriesCarryKindSizeAndTimes) {
  TempFolder dir;
  WriteText(dir / "notes.TXT", "hello");
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
  // The first slot is the access time, left as it is by UTIME_OMIT; the second sets the
  // modification time read back below as written.
  timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "notes.TXT").c_str(), times, 0), 0);
  ASSERT_EQ(symlink("nowhere", (dir / "dangling").c_str()), 0);
  auto entries = host::SnapshotFolder(dir.path());
  ASSERT_TRUE(entries.has_value());
  // This must hold before the entries are picked by position below.
  ASSERT_EQ(Names(*entries), (std::vector<std::string>{".", "..", "dangling", "notes.TXT", "sub"}));
  const auto& dot = (*entries)[0];
  const auto& link = (*entries)[2];
  const auto& file = (*entries)[3];
  const auto& sub = (*entries)[4];
  EXPECT_TRUE(dot.status.is_folder);
  EXPECT_TRUE((*entries)[1].status.is_folder);
  EXPECT_FALSE(link.status.is_folder);  // a broken link is still listed
  EXPECT_FALSE(file.status.is_folder);
  EXPECT_EQ(file.status.size, 5);
  EXPECT_EQ(file.status.times.written, 1234567890);
  EXPECT_TRUE(sub.status.is_folder);
  // Folders report size 0, whatever size the file system keeps for them.
  EXPECT_EQ(sub.status.size, 0);
}

TEST(DirSnapshot, TheRootShowsNoDots) {
  auto entries = host::SnapshotFolder("/");
  ASSERT_TRUE(entries.has_value());
  ASSERT_FALSE(entries->empty());
  // A "." entry would sort first, so looking at the first name is enough.
  EXPECT_NE((*entries)[0].name, ".");
  for (const auto& e : *entries) EXPECT_NE(e.name, "..");
}

TEST(DirSnapshot, AnEmptyFolderShowsOnlyDots) {
  TempFolder dir;
  // The trailing slash must not change the result.
  auto entries = host::SnapshotFolder(dir.path() + "/");
  ASSERT_TRUE(entries.has_value());
  EXPECT_EQ(Names(*entries), (std::vector<std::string>{".", ".."}));
}

TEST(DirSnapshot, NoFolderNoListing) {
  TempFolder dir;
  WriteText(dir / "plain", "");
  // A missing folder, a plain file and a path below a missing folder all give the same error.
  for (const std::string& path : {dir / "missing", dir / "plain", dir / "missing/deeper"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(host::SnapshotFolder(path).has_value());
    EXPECT_EQ(host::LastError(), host::kErrPathNotFound);
    // 0 is the failure value, so it can't be a live handle.
    EXPECT_EQ(host::StartListing(path), 0);
  }
}

TEST(DirSnapshot, AListingStepsThroughItsSnapshot) {
  TempFolder dir;
  WriteText(dir / "one", "");
  host::ListingHandle a = host::StartListing(dir.path());
  ASSERT_NE(a, 0);
  WriteText(dir / "two", "");  // after the snapshot: not in listing a
  host::ListingHandle b = host::StartListing(dir.path());
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);

  host::DirEntry e;
  std::vector<std::string> seen;
  while (host::NextListingEntry(a, &e)) seen.push_back(e.name);
  EXPECT_EQ(host::LastError(), host::kErrNoMoreFiles);
  EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "one"}));
  EXPECT_FALSE(host::NextListingEntry(a, &e));  // stays at its end

  // Each handle keeps its own position: a has reached its end, yet b still starts at the first
  // entry.
  ASSERT_TRUE(host::NextListingEntry(b, &e));
  EXPECT_EQ(e.name, ".");
  EXPECT_TRUE(host::EndListing(a));
  EXPECT_TRUE(host::EndListing(b));
  // Ended handles, zero and a number not handed out here are all refused with the same error,
  // including a second EndListing.
  for (host::ListingHandle h : {a, b, 0, 12345}) {
    EXPECT_FALSE(host::NextListingEntry(h, &e));
    EXPECT_EQ(host::LastError(), host::kErrInvalidHandle);
    EXPECT_FALSE(host::EndListing(h));
  }
}

}  // namespace
