// Folder listings of the platform stand-in. A listing is a snapshot taken
// when it starts: "." and ".." first (a folder other than the root always
// shows them), then the other entries sorted by name without regard to case
// (names equal but for case in byte order), each with its status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/system/file_status.h"
#include "host/system/last_error.h"

namespace host {

struct DirEntry {
  std::string name;
  FileStatus status;
};

// The entries of `folder` now; nullopt when it cannot be read (a missing
// folder or one that is a file: kErrPathNotFound). Sets LastError.
std::optional<std::vector<DirEntry>> SnapshotFolder(const std::string& folder);

// A listing known by a small positive handle, for records that keep a
// search handle: started on a snapshot, stepped entry by entry, ended.
using ListingHandle = int32_t;  // 0 = none

// 0 when the folder cannot be read (LastError as SnapshotFolder).
ListingHandle StartListing(const std::string& folder);

// The next entry of the listing, the first one first; false at the end
// (kErrNoMoreFiles) or for an unknown handle (kErrInvalidHandle).
bool NextListingEntry(ListingHandle listing, DirEntry* entry);

// Ends the listing; false for an unknown handle.
bool EndListing(ListingHandle listing);

}  // namespace host
