// Files of the platform stand-in. A file is opened with an explicit
// disposition and access and is known by a small positive handle. As on the
// original platform, an open file is not shared: a second open of the same
// file inside this running copy fails with kErrInUse until the first handle
// is closed (another running copy is not affected). Every call sets
// LastError (host/system/last_error.h): kErrNone after a success.
//
// A handle must not be closed while another thread still uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/system/file_status.h"

namespace host {

using FileHandle = int32_t;  // 0 = no file

enum class Disposition {
  kCreateAlways,      // create, or empty the existing file
  kOpenAlways,        // open, or create when missing
  kOpenExisting,      // open; a missing file fails
  kTruncateExisting,  // open and empty; a missing file fails (needs write access)
  kCreateNew,         // create; an existing file fails with kErrFileExists
};

enum class FileAccess { kRead, kWrite, kReadWrite };

// kRandomAccess tells the system that reads will jump about (no read-ahead).
enum class AccessPattern { kSequential, kRandomAccess };

// Opens the file at `path`; 0 on failure. A missing file gives
// kErrFileNotFound, a missing folder on the way kErrPathNotFound, a folder
// kErrAccessDenied, a file open in this copy kErrInUse (and it is left as it
// was: nothing is emptied). New files get the usual permissions (umask).
FileHandle OpenFile(const std::string& path, Disposition disposition, FileAccess access,
                    AccessPattern pattern = AccessPattern::kSequential);

// Creates the file anew for writing, private to the user (mode 0600), never
// through a symbolic link: a link or an old file in its place is removed (not
// its target), and if a new one appears in between the create fails. For the
// debug log. 0 on failure.
FileHandle CreatePrivateFile(const std::string& path);

// Closes the handle; false for an unknown handle (kErrInvalidHandle) or when
// the system reports a failed close (the handle is gone all the same).
bool CloseFileHandle(FileHandle file);

// The result of a read or write: the bytes moved, and whether the transfer
// ended without an error. A read with ok and fewer bytes than asked met the
// end of the file.
struct Transfer {
  int32_t bytes;
  bool ok;
};

// Reads up to n bytes, repeating short reads until n bytes, the end of the
// file or an error. Needs read access (else kErrAccessDenied).
Transfer ReadFully(FileHandle file, void* buffer, int32_t n);

// Writes n bytes, repeating short writes until all are written or an error
// stops it (bytes then tells how many went out). Needs write access.
Transfer WriteFully(FileHandle file, const void* buffer, int32_t n);

enum class SeekFrom { kStart, kCurrent, kEnd };

// Moves the file pointer; the new position from the start, or -1 (a
// position before the start gives kErrInvalidParameter and does not move).
int64_t MoveFilePointer(FileHandle file, int64_t offset, SeekFrom from);

// The file's size in bytes, or -1.
int64_t SizeOfFile(FileHandle file);

// Makes the current position the end of the file (shorter or longer).
bool TruncateAtPointer(FileHandle file);

// Hands the file's written data to the disk.
bool FlushFileHandle(FileHandle file);

// Kind, size and times of an open file.
std::optional<FileStatus> StatusOfFile(FileHandle file);

// Deletes the file at `path` (a symbolic link itself, never its target). A
// file open in this copy is not deleted (kErrInUse); a folder gives
// kErrAccessDenied.
bool RemoveFile(const std::string& path);

// The number of open file handles (for leak checks in tests and logs).
int32_t OpenFileCount();

}  // namespace host
