// File records: every file and folder the program works with is named by a
// FileRec in the one open-file list. A record holds the path, the host handle
// and the mode word the file was opened with (the access word of OpenInDir,
// runtime/files/open_in_dir.h). Records are plain (not counted) and are never taken
// out of the list in normal work: a record given back has mode 0 and waits
// for the next open to reuse it. New records go in right after the head, so
// the first record made stays first. The list is changed under " ResFiLok";
// queries walk it without the lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/system/dir_snapshot.h"
#include "host/system/files.h"
#include "runtime/objects/ref.h"
#include "runtime/objects/relaxed_word.h"
#include "runtime/text/strings.h"

namespace mox {

// Bits of the mode word.
constexpr int32_t kModeInUse = 0xfff;     // any of the low 12 bits: the record is in use
constexpr int32_t kModeKind = 0x18;       // (mode & kModeKind) is kModeFolder or kModeResource
constexpr int32_t kModeFolder = 0x10;     // a folder record: no handle, used for listings
constexpr int32_t kModeResource = 0x18;   // a resource-capable file
constexpr int32_t kModeNoHandle = 0x40;   // no host handle (never opened, or closed)
constexpr int32_t kModeHidden = 0x80;     // made hidden; never given back
constexpr int32_t kModeShared = 0x98;     // all three bits: shared between openers
constexpr int32_t kModeWriteOnly = 0x2;   // bit 1: no reads
constexpr int32_t kModeOpenMode = 7;      // the open mode of the access word
constexpr int32_t kModeReadOnly = 1;      // (mode & 3) == 1: no writes

struct FileRec {
  FileRec() = default;
  virtual ~FileRec() = default;
  FileRec(const FileRec&) = delete;
  FileRec& operator=(const FileRec&) = delete;

  // The record's one operation.
  virtual int32_t Serial() const { return serial; }

  Str* name = nullptr;  // owns a reference: the path's part after the last "/"
  Str* path = nullptr;  // owns a reference: the full path
  std::atomic<FileRec*> next{nullptr};
  host::FileHandle handle = 0;
  int32_t reserved = 0;
  // mode, serial and listing_code are read by walks of the list without the
  // lock while another thread opens or gives back a record.
  RelaxedWord mode{0};  // 0: a free record
  int32_t count = 0;  // a listing: the 1-based index of the entry last returned, negated after a step back
  RelaxedWord serial{0};        // positive while in use, negated when given back
  RelaxedWord listing_code{0};  // the process that started the listing; 0 none
  host::ListingHandle find_handle = 0;
  host::DirEntry entry;  // the entry the listing returned last
};

// The first record of the open-file list (null while it is empty).
FileRec* FileListHead();

// A record with a fresh serial, all else 0, not yet in the list; null when
// memory runs out.
FileRec* NewFileRec();

// A new record in the list (right after the head) with the path (consumed),
// handle and mode & 0xfff; null when memory runs out.
FileRec* InitFileRec(Ref<Str> path, host::FileHandle handle, int32_t mode);

// A record for a new open: under " ResFiLok" the first record with mode 0,
// else a new one linked after the head; its mode set to -1 (a fresh serial
// when its serial is not positive) and its count to 0. Null when memory runs
// out.
FileRec* NewFileRecord();

// Logs "FiDestruct -" + serial (not for the debug log itself), ends the
// listing, takes the record out of the list and frees it. Only for records
// no other thread can still reach.
void DropFileRec(FileRec* rec);

// Links rec into the list: right after `after`, or after the head when
// `after` is null (rec becomes the head of an empty list). Takes " ResFiLok".
void ChainFileRec(FileRec* rec, FileRec* after);

// Ends the record's listing: the search handle is closed.
void CloseFindHandle(FileRec* rec);

// Replaces path and name (the text after the last "/"); consumes path, which
// is only released when rec is null.
void SetFilePath(FileRec* rec, Ref<Str> path);

// Stores the mode. A negative mode gives a record whose serial is not
// positive a fresh serial; mode 0 negates a positive serial.
void SetFileMode(FileRec* rec, int32_t mode);

// Field access for generated code.
inline int32_t ModeWord(const FileRec* rec) { return rec->mode; }
inline int32_t FileCount(const FileRec* rec) { return rec->count; }
inline void SetFileCount(FileRec* rec, int32_t count) { rec->count = count; }
inline void SetFileListPos(FileRec* rec, int32_t code) { rec->listing_code = code; }
inline Ref<Str> FileNameRef(const FileRec* rec) { return Ref<Str>::Retain(rec->name); }
inline Ref<Str> FilePathRef(const FileRec* rec) { return Ref<Str>::Retain(rec->path); }

// The mode tests of reads and writes.
inline bool IsFolderMode(int32_t mode) { return (mode & kModeInUse) != 0 && (mode & kModeKind) == kModeFolder; }
bool ModeAllowsRead(int32_t mode);
bool ModeAllowsWrite(int32_t mode);
// The result code of a read or write the mode refuses: kErrNotOpen for a
// free record or one without a handle, else host::kErrAccessDenied.
int32_t RefusalCode(int32_t mode);

// Queries; each first checks that the record is open: in the list with a
// positive serial.
int32_t IsOpenFile(const void* rec);
FileRec* FindFileRecord(const void* p);
// The first record with mode 0, or null.
FileRec* FreeFileRec();
// The first open record that is a folder record (or, with also_shared, has
// all of kModeShared) whose path is `path`, and whose listing belongs to
// nobody, to `code`, or code is 0. Paths compare byte for byte: Linux names
// differ by case. Consumes path.
FileRec* FindOpenFileByPath(Ref<Str> path, bool also_shared, int32_t code);
int32_t OpenFileMode(const FileRec* rec);  // 0 when not open
Ref<Str> FileName(const FileRec* rec);     // null when not open
Ref<Str> FilePath(const FileRec* rec);     // null when not open
int32_t FileSerial(const FileRec* rec);    // 0 when not open
// -1 when not open or without a handle; a folder record: its count (a
// stepped-back count -c reads c - 1); otherwise the file pointer.
int32_t FilePosition(const FileRec* rec);
// -1 when not open, a folder or without a handle; otherwise the size.
int32_t FileSize(const FileRec* rec);
int32_t AtFileEnd(const FileRec* rec);

}  // namespace mox
