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

// Whether a write to the open file failed or came up short since it was
// opened; LastError and LastErrorText then tell the first such failure.
// False (kErrNone) while every write went out whole.
bool WriteFailedOn(FileHandle file);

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

// The name a file is written under beside `path` until it is complete:
// path + ".part-" + this process's id.
std::string PathBeside(const std::string& path);

// Whether a file written beside `path` may later replace it: false with
// kErrAccessDenied when `path` is a folder or a file we may not write.
bool MayReplace(const std::string& path);

// Renames the file `from` to `to` in one step, replacing a file at `to`;
// refused as MayReplace refuses.
bool MoveIntoPlace(const std::string& from, const std::string& to);

// Test-only: makes file calls of this process fail on purpose, so tests see
// every failing write, read and close handled. A write, read or close counts
// from 1 after the setting; writes count the host's file writes and the
// settings store's, closes only those of files open for writing.
enum class FaultKind {
  kNone,
  kNthWrite,      // write number n fails, writing nothing
  kBytesWritten,  // the writes fail once n bytes went out (the last goes out in part)
  kNthRead,       // read number n fails, reading nothing
  kNthClose,      // close number n reports a failure (the file is closed all the same)
};
struct FileFault {
  FaultKind kind = FaultKind::kNone;
  int64_t n = 0;
  int error = 0;  // the system error number the failing call reports (0: EIO)
};
void SetFileFault(const FileFault& fault);

// "write:N:ERRNO", "bytes:N:ERRNO", "read:N:ERRNO" or "close:N:ERRNO";
// nullopt for any other text.
std::optional<FileFault> ParseFileFault(const std::string& text);

// The setting from the environment variable MOXC_FILE_FAULT when it holds
// one (the whole-program tests set it); else nothing changes.
void SetFileFaultFromEnvironment();

}  // namespace host
