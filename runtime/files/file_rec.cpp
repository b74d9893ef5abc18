// File records: every file and folder the program works with, in the one open-file list.
#include "runtime/files/file_rec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "host/system/last_error.h"
#include "runtime/files/debug_log.h"
#include "runtime/objects/err_code.h"
#include "runtime/processes/named_locks.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_items.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Keeps the open-file list, one chain holding both records in use and free ones waiting for reuse.
// Link changes happen under kResFiLok, while walks take no lock: a record's next is set before a
// release store publishes it, and the walks load with acquire. The sign of a record's serial says
// whether it is open, and mode 0 says it may be reused. Position, size and name queries go through
// IsOpenFile first, so they can be asked about a pointer that is no longer in the list.
std::atomic<FileRec*> list_head{nullptr};

// The first serial handed out is 512.
std::atomic<int32_t> last_serial{511};

// fetch_add returns the old value, hence the + 1; it also gives concurrent callers different
// serials.
int32_t FreshSerial() { return last_serial.fetch_add(1) + 1; }

bool SamePath(const Str* a, const Str* b) {
  int32_t n = StrLength(a);
  return n == StrLength(b) && (n == 0 || std::memcmp(a->Chars(), b->Chars(), static_cast<size_t>(n)) == 0);
}

int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); }

// Releases the reference a record slot owns and empties the slot.
void ReleaseSlot(Str*& slot) { Ref<Str>::Adopt(std::exchange(slot, nullptr)).Reset(); }

// Links rec after the head, or makes it the head of an empty list. The
// caller holds " ResFiLok".
void LinkLocked(FileRec* rec, FileRec* after) {
  if (after == nullptr) after = list_head.load();
  if (after == nullptr) {
    rec->next.store(nullptr);
    list_head.store(rec, std::memory_order_release);
    return;
  }
  // In a list A, B a new C gives A, C, B. C must point to B before A points to C, or a walk could
  // lose the rest of the list.
  rec->next.store(after->next.load());
  after->next.store(rec, std::memory_order_release);
}

}  // namespace

FileRec* FileListHead() { return list_head.load(std::memory_order_acquire); }

FileRec* NewFileRec() {
  auto* rec = new (std::nothrow) FileRec;
  if (rec != nullptr) rec->serial = FreshSerial();
  return rec;
}

FileRec* InitFileRec(Ref<Str> path, host::FileHandle handle, int32_t mode) {
  FileRec* rec = NewFileRec();
  if (rec == nullptr) return nullptr;
  rec->handle = handle;
  rec->mode = mode & kModeInUse;
  // Path and name are filled in before the record is chained, so no walk meets it without them.
  SetFilePath(rec, std::move(path));
  ChainFileRec(rec, nullptr);
  return rec;
}

FileRec* NewFileRecord() {
  // Held over both the search and the SetFileMode call, so two opens cannot claim the same free
  // record.
  LockGuard lock(NamedLock::kResFiLok);
  FileRec* rec = FreeFileRec();
  if (rec == nullptr) {
    rec = new (std::nothrow) FileRec;
    if (rec == nullptr) return nullptr;
    LinkLocked(rec, nullptr);
  }
  SetFileMode(rec, -1);
  rec->count = 0;
  return rec;
}

void CloseFindHandle(FileRec* rec) {
  if (rec->find_handle != 0) host::EndListing(rec->find_handle);
  // Zero makes a second call harmless and makes NextEntry start a new listing.
  rec->find_handle = 0;
}

void DropFileRec(FileRec* rec) {
  if (rec == nullptr) return;
  // Logged while the serial can still be read; the log's own record is left out because the line
  // would go to the file being dropped.
  if (rec != DebugLogFile()) DebugLogLine(StrCat(0, MakeStr("FiDestruct -", 0, 0), IntToStr(0, rec->serial)));
  CloseFindHandle(rec);
  ReleaseSlot(rec->path);
  ReleaseSlot(rec->name);
  {
    LockGuard lock(NamedLock::kResFiLok);
    FileRec* head = list_head.load();
    // A record that was never chained matches nothing here and is simply freed below.
    if (head == rec) {
      list_head.store(rec->next.load(), std::memory_order_release);
    } else {
      for (FileRec* p = head; p != nullptr; p = p->next.load()) {
        if (p->next.load() == rec) {
          p->next.store(rec->next.load(), std::memory_order_release);
          break;
        }
      }
    }
  }
  delete rec;
}

void ChainFileRec(FileRec* rec, FileRec* after) {
  LockGuard lock(NamedLock::kResFiLok);
  LinkLocked(rec, after);
}

void SetFilePath(FileRec* rec, Ref<Str> path) {
  if (rec == nullptr) return;
  // Shared because the same reference is leaked into rec->path below; "/tmp/a.txt" gives the name
  // "a.txt".
  Ref<Str> name = AfterLast(path.Share(), '/');
  ReleaseSlot(rec->path);
  ReleaseSlot(rec->name);
  rec->path = path.Leak();
  rec->name = name.Leak();
}

void SetFileMode(FileRec* rec, int32_t mode) {
  rec->mode = mode;
  if (mode < 0 && rec->serial <= 0) rec->serial = FreshSerial();
  // Serial 512 becomes -512 here, and the next negative mode replaces it with a fresh one, so a
  // remembered 512 does not find the reused record.
  if (mode == 0 && rec->serial > 0) rec->serial = -rec->serial;
}

bool ModeAllowsRead(int32_t mode) {
  return (mode & kModeInUse) != 0 && (mode & kModeKind) != kModeFolder && (mode & (kModeNoHandle | kModeWriteOnly)) == 0;
}

bool ModeAllowsWrite(int32_t mode) {
  // Not the mirror of the read test: low bits 1 allow only reads and 2 only writes, but 3 has bit
  // 1 set, so it refuses reads and allows writes.
  return (mode & kModeInUse) != 0 && (mode & kModeKind) != kModeFolder && (mode & kModeNoHandle) == 0 &&
         (mode & 3) != kModeReadOnly;
}

int32_t RefusalCode(int32_t mode) {
  if ((mode & kModeInUse) == 0 || (mode & kModeNoHandle) != 0) return kErrNotOpen;
  return host::kErrAccessDenied;
}

FileRec* FindFileRecord(const void* p) {
  if (p == nullptr) return nullptr;
  for (FileRec* rec = FileListHead(); rec != nullptr; rec = rec->next.load(std::memory_order_acquire)) {
    if (rec == p) return rec;
  }
  return nullptr;
}

int32_t IsOpenFile(const void* p) {
  FileRec* rec = FindFileRecord(p);
  return rec != nullptr && rec->serial > 0 ? 1 : 0;
}

FileRec* FreeFileRec() {
  for (FileRec* rec = FileListHead(); rec != nullptr; rec = rec->next.load(std::memory_order_acquire)) {
    if (rec->mode == 0) return rec;
  }
  return nullptr;
}

FileRec* FindOpenFileByPath(Ref<Str> path, bool also_shared, int32_t code) {
  for (FileRec* rec = FileListHead(); rec != nullptr; rec = rec->next.load(std::memory_order_acquire)) {
    // A record given back keeps its old path, so without this test it could still match.
    if (rec->serial <= 0) continue;
    bool kind = IsFolderMode(rec->mode) || (also_shared && (rec->mode & kModeShared) == kModeShared);
    // A listing started by process 7 matches code 7 or 0 but not 9; one with no owner matches any
    // code.
    bool owner = rec->listing_code == 0 || code == 0 || rec->listing_code == code;
    if (kind && owner && SamePath(rec->path, path.get())) return rec;
  }
  return nullptr;
}

int32_t OpenFileMode(const FileRec* rec) { return IsOpenFile(rec) != 0 ? rec->mode : 0; }

Ref<Str> FileName(const FileRec* rec) { return IsOpenFile(rec) != 0 ? FileNameRef(rec) : nullptr; }

Ref<Str> FilePath(const FileRec* rec) { return IsOpenFile(rec) != 0 ? FilePathRef(rec) : nullptr; }

int32_t FileSerial(const FileRec* rec) { return IsOpenFile(rec) != 0 ? rec->Serial() : 0; }

int32_t FilePosition(const FileRec* rec) {
  if (IsOpenFile(rec) == 0 || (rec->mode & kModeNoHandle) != 0) return -1;
  // Count 5 reads as 5 and -5 as 4, the position SeekFile accepts for a stepped-back listing.
  if (IsFolderMode(rec->mode)) return rec->count < 0 ? -rec->count - 1 : rec->count;
  // A move by 0 from the current position reports the pointer without changing it.
  int64_t pos = host::MoveFilePointer(rec->handle, 0, host::SeekFrom::kCurrent);
  return pos < 0 ? -1 : ClampToInt(pos);
}

int32_t FileSize(const FileRec* rec) {
  if (IsOpenFile(rec) == 0 || IsFolderMode(rec->mode) || (rec->mode & kModeNoHandle) != 0) return -1;
  int64_t size = host::SizeOfFile(rec->handle);
  return size < 0 ? -1 : ClampToInt(size);
}

int32_t AtFileEnd(const FileRec* rec) {
  if (IsOpenFile(rec) == 0) return 0;
  int32_t pos = FilePosition(rec);
  // Without pos >= 0, a record without a handle would seem to be at its end, since both values are
  // -1.
  return pos >= 0 && pos == FileSize(rec) ? 1 : 0;
}

}  // namespace mox
