// Folder listings of the platform stand-in.
#include "host/system/dir_snapshot.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>

#include "host/system/last_error.h"

namespace host {
namespace {

// Folds a-z to A-Z, as the program's own comparisons do, so "ab" comes
// before "a_".
int CompareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Bytes are compared as unsigned, so those from 128 up sort after ASCII on every platform.
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one name is the beginning of the other, the shorter comes first: "abc" before "abcd".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool NameBefore(const DirEntry& a, const DirEntry& b) {
  int c = CompareNoCase(a.name, b.name);
  // Names that differ only in case fall back to byte order, "README" before "readme", so the order
  // does not depend on how readdir returned them.
  return c != 0 ? c < 0 : a.name < b.name;
}

std::string Join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The root is the one folder that is its own parent.
bool IsRoot(const std::string& folder) {
  struct stat self, parent;
  // Device and inode together identify a folder, whatever path led to it. If either stat fails,
  // the folder counts as not the root.
  return stat(folder.c_str(), &self) == 0 && stat(Join(folder, "..").c_str(), &parent) == 0 &&
         self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

// One running listing: its snapshot and the index of the entry to hand out next.
struct Listing {
  std::vector<DirEntry> entries;
  size_t next = 0;
};

// Ended listings leave an empty slot, so the handles of the others stay valid.
std::mutex listings_mu;
std::vector<std::unique_ptr<Listing>> listings;  // handle h is listings[h - 1]

}  // namespace

std::optional<std::vector<DirEntry>> SnapshotFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    int e = errno;
    // A listing of a missing folder or of a file finds no path.
    SetLastError(e == ENOENT || e == ENOTDIR ? kErrPathNotFound : ErrorFromErrno(e));
    return std::nullopt;
  }
  std::vector<DirEntry> found;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it is
  // cleared first.
  errno = 0;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    // An entry that went away since readdir saw it is left out.
    if (auto status = StatusOfPath(Join(folder, name))) found.push_back(DirEntry{std::move(name), *status});
    // StatusOfPath may have left errno set, which would look like a readdir error at the end.
    errno = 0;
  }
  // Saved before closedir can overwrite it.
  int read_error = errno;
  closedir(dir);
  if (read_error != 0) {
    SetLastError(ErrorFromErrno(read_error));
    return std::nullopt;
  }
  std::sort(found.begin(), found.end(), NameBefore);
  std::vector<DirEntry> entries;
  // The dots are added after sorting, because a name such as "!a" would sort before them.
  if (!IsRoot(folder)) {
    for (const char* dots : {".", ".."}) {
      if (auto status = StatusOfPath(Join(folder, dots))) entries.push_back(DirEntry{dots, *status});
    }
  }
  entries.insert(entries.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  // Clears what StatusOfPath may have recorded for an entry that was left out.
  SetLastError(kErrNone);
  return entries;
}

ListingHandle StartListing(const std::string& folder) {
  // The folder is read before the lock is taken, so a slow disk does not hold up other listings.
  auto entries = SnapshotFolder(folder);
  if (!entries) return 0;
  auto listing = std::make_unique<Listing>();
  listing->entries = std::move(*entries);
  std::lock_guard<std::mutex> lock(listings_mu);
  for (size_t i = 0; i < listings.size(); ++i) {
    // The lowest free slot is reused: with 1, 2 and 3 running, ending 2 makes the next handle 2.
    if (!listings[i]) {
      listings[i] = std::move(listing);
      return static_cast<ListingHandle>(i + 1);
    }
  }
  listings.push_back(std::move(listing));
  return static_cast<ListingHandle>(listings.size());
}

bool NextListingEntry(ListingHandle listing, DirEntry* entry) {
  std::lock_guard<std::mutex> lock(listings_mu);
  if (listing <= 0 || static_cast<size_t>(listing) > listings.size() || !listings[listing - 1]) {
    SetLastError(kErrInvalidHandle);
    return false;
  }
  Listing& l = *listings[listing - 1];
  // The listing stays at its end and keeps its handle until EndListing, so further calls give the
  // same answer. *entry is left untouched.
  if (l.next >= l.entries.size()) {
    SetLastError(kErrNoMoreFiles);
    return false;
  }
  *entry = l.entries[l.next++];
  SetLastError(kErrNone);
  return true;
}

bool EndListing(ListingHandle listing) {
  std::lock_guard<std::mutex> lock(listings_mu);
  if (listing <= 0 || static_cast<size_t>(listing) > listings.size() || !listings[listing - 1]) {
    SetLastError(kErrInvalidHandle);
    return false;
  }
  listings[listing - 1].reset();
  SetLastError(kErrNone);
  return true;
}

}  // namespace host
