// Files of the platform stand-in.
#include "host/system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "host/system/file_faults_internal.h"
#include "host/system/file_status_internal.h"
#include "host/system/last_error.h"

namespace host {
namespace {

// Gives out small handles for open files and does their reading, writing and closing, along with
// removing and replacing files by path. Register enters a descriptor in the table and refuses a
// file that is already open there; the input and output calls take a copy of the slot from Find,
// so their system calls run without table_mu. Results go to LastError, and a handle's first failed
// write also stays in its slot for WriteFailedOn. Injected faults keep their own counts under
// fault_mu and are consulted by ReadFully, WriteFully and CloseFileHandle.
struct Slot {
  int fd = -1;  // -1: free
  dev_t device = 0;
  ino_t inode = 0;
  bool readable = false;
  bool writable = false;
  int32_t write_error = kErrNone;  // the first failed write: our code and the system's number
  int write_errno = 0;
};

// Handle h is slots[h - 1]; closed slots are reused.
std::mutex table_mu;
std::vector<Slot> slots;

// The caller must hold table_mu. Device and inode are compared rather than names, so a second path
// or a hard link to an open file is found too.
bool InUseLocked(dev_t device, ino_t inode) {
  for (const Slot& s : slots) {
    if (s.fd >= 0 && s.device == device && s.inode == inode) return true;
  }
  return false;
}

// Enters the descriptor in the table unless its file is open already.
// Closes it and returns 0 with kErrInUse when it is, kErrAccessDenied for a folder.
FileHandle Register(int fd, bool readable, bool writable) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    // The error is recorded before close, which could change errno. Register owns the descriptor
    // from the start: on every failure it is closed here, and the caller must not use it again.
    FailWithErrno();
    close(fd);
    return 0;
  }
  // Opening a folder for reading succeeds on Linux, so folders have to be turned away here.
  if (S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(kErrAccessDenied);
    return 0;
  }
  std::lock_guard<std::mutex> lock(table_mu);
  // The check and the entry happen under one lock, so two threads opening the same file cannot
  // both get a handle.
  if (InUseLocked(st.st_dev, st.st_ino)) {
    close(fd);
    SetLastError(kErrInUse);
    return 0;
  }
  Slot slot{fd, st.st_dev, st.st_ino, readable, writable};
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].fd < 0) {
      slots[i] = slot;
      SetLastError(kErrNone);
      return static_cast<FileHandle>(i + 1);
    }
  }
  slots.push_back(slot);
  SetLastError(kErrNone);
  return static_cast<FileHandle>(slots.size());
}

// A copy of the handle's slot; fd -1 (and kErrInvalidHandle) when unknown.
Slot Find(FileHandle file) {
  std::lock_guard<std::mutex> lock(table_mu);
  if (file <= 0 || static_cast<size_t>(file) > slots.size() || slots[file - 1].fd < 0) {
    SetLastError(kErrInvalidHandle);
    return Slot{};
  }
  return slots[file - 1];
}

// Forgets the handle; the descriptor it had (-1 when unknown) and whether it
// was open for writing.
int Unregister(FileHandle file, bool* writable) {
  std::lock_guard<std::mutex> lock(table_mu);
  // LastError and *writable stay as they are for a handle out of range. A slot already free gives
  // -1 through its fd.
  if (file <= 0 || static_cast<size_t>(file) > slots.size()) return -1;
  int fd = slots[file - 1].fd;
  *writable = slots[file - 1].writable;
  // The slot is emptied before the caller closes the descriptor, so the table does not keep a
  // number the system may hand out again.
  slots[file - 1] = Slot{};
  return fd;
}

// Remembers the handle's first failed write (the error LastError holds).
void NoteWriteFailure(FileHandle file, int errno_value) {
  std::lock_guard<std::mutex> lock(table_mu);
  // There is no range check: callers have already been through Find.
  Slot& s = slots[file - 1];
  if (s.write_error != kErrNone) return;
  // LastError must already hold this failure, so callers record the error first and call this
  // second.
  s.write_error = LastError();
  s.write_errno = errno_value;
}

// A failure of the system call with the error number, as FailWithErrno.
bool FailWith(int error) {
  // FailWithErrno works from errno, so the number is placed there first.
  errno = error;
  return FailWithErrno();
}

std::mutex fault_mu;
FileFault fault;  // under fault_mu, with the counts since it was set
int64_t writes_seen = 0;
int64_t bytes_seen = 0;
int64_t reads_seen = 0;
int64_t closes_seen = 0;

// The error number a fault fails with: a setting without one fails with EIO.
int FaultError() { return fault.error != 0 ? fault.error : EIO; }

}  // namespace

int64_t WriteAllowance(int64_t n, int* error) {
  std::lock_guard<std::mutex> lock(fault_mu);
  ++writes_seen;
  int64_t allowed = n;
  // The counted write fails as a whole, with nothing let out. Later writes go on, because the
  // count has moved past fault.n.
  if (fault.kind == FaultKind::kNthWrite && writes_seen == fault.n) allowed = 0;
  // With a limit of 100 and 80 bytes seen, a write of 50 may send 20. After that the limit is used
  // up and further writes get 0.
  if (fault.kind == FaultKind::kBytesWritten) allowed = std::max<int64_t>(0, std::min(n, fault.n - bytes_seen));
  // Counts the bytes allowed, not the bytes asked for.
  bytes_seen += allowed;
  *error = FaultError();
  return allowed;
}

int ReadFault() {
  std::lock_guard<std::mutex> lock(fault_mu);
  ++reads_seen;
  // Fires once: with n = 3 the third read fails and the fourth goes on.
  return fault.kind == FaultKind::kNthRead && reads_seen == fault.n ? FaultError() : 0;
}

int CloseFault() {
  std::lock_guard<std::mutex> lock(fault_mu);
  ++closes_seen;
  return fault.kind == FaultKind::kNthClose && closes_seen == fault.n ? FaultError() : 0;
}

void SetFileFault(const FileFault& setting) {
  std::lock_guard<std::mutex> lock(fault_mu);
  fault = setting;
  // Counting starts afresh with each setting, so n is relative to this call.
  writes_seen = bytes_seen = reads_seen = closes_seen = 0;
}

std::optional<FileFault> ParseFileFault(const std::string& text) {
  static constexpr std::pair<const char*, FaultKind> kKinds[] = {
      {"write", FaultKind::kNthWrite},
      {"bytes", FaultKind::kBytesWritten},
      {"read", FaultKind::kNthRead},
      {"close", FaultKind::kNthClose},
  };
  // The form is kind:n:error. "bytes:4096:28" gives kBytesWritten with n = 4096 and error = 28.
  size_t colon1 = text.find(':');
  // A missing first colon is passed on as npos, so one test below covers both colons.
  size_t colon2 = colon1 == std::string::npos ? colon1 : text.find(':', colon1 + 1);
  if (colon2 == std::string::npos) return std::nullopt;
  std::string kind = text.substr(0, colon1);
  FileFault parsed;
  for (const auto& [name, k] : kKinds) {
    if (kind == name) parsed.kind = k;
  }
  std::string n = text.substr(colon1 + 1, colon2 - colon1 - 1);
  std::string error = text.substr(colon2 + 1);
  auto all_digits = [](const std::string& t) {
    // Digits only, so signs, blanks and empty parts are refused. So is a third colon, which would
    // end up in the error part.
    return !t.empty() && t.size() < 12 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (parsed.kind == FaultKind::kNone || !all_digits(n) || !all_digits(error)) return std::nullopt;
  // Zero is accepted: "write:0:5" never fires, since the first write counts as 1, while
  // "bytes:0:5" stops the first write that has any bytes.
  parsed.n = std::stoll(n);
  parsed.error = std::stoi(error);
  if (parsed.error <= 0) return std::nullopt;
  return parsed;
}

void SetFileFaultFromEnvironment() {
  const char* text = std::getenv("MOXC_FILE_FAULT");
  if (text == nullptr) return;
  // A text that does not parse is ignored, and the present setting stays.
  if (std::optional<FileFault> parsed = ParseFileFault(text)) SetFileFault(*parsed);
}

namespace {

}  // namespace

FileHandle OpenFile(const std::string& path, Disposition disposition, FileAccess access,
                    AccessPattern pattern) {
  bool readable = access != FileAccess::kWrite;
  bool writable = access != FileAccess::kRead;
  bool empty_it = disposition == Disposition::kCreateAlways || disposition == Disposition::kTruncateExisting;
  // Emptying a file needs write access, so the combination with read-only is refused before
  // anything is opened.
  if (empty_it && !writable) {
    SetLastError(kErrInvalidParameter);
    return 0;
  }
  // O_CLOEXEC keeps the descriptor out of programs started later.
  int flags = O_CLOEXEC | (readable && writable ? O_RDWR : writable ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case Disposition::kCreateAlways:
    case Disposition::kOpenAlways:
      flags |= O_CREAT;
      break;
    case Disposition::kCreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
    case Disposition::kOpenExisting:
    case Disposition::kTruncateExisting:
      // No O_TRUNC is set: open would empty the file before Register could find that it is in use.
      break;
  }
  int fd;
  do {
    // The process's umask narrows these permissions. A call interrupted by a signal is tried
    // again.
    fd = open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailWithErrno(path);
    return 0;
  }
  // The file is emptied only once it is known not to be open already.
  FileHandle h = Register(fd, readable, writable);
  // Register has already closed the descriptor and set LastError.
  if (h == 0) return 0;
  if (empty_it && ftruncate(fd, 0) != 0) {
    FailWithErrno();
    // CloseFileHandle sets LastError itself, so the code of the failed truncation is kept and put
    // back afterwards.
    int code = LastError();
    CloseFileHandle(h);
    SetLastError(code);
    return 0;
  }
  // Only a hint to the system, so its result is not looked at.
  if (pattern == AccessPattern::kRandomAccess) posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  SetLastError(kErrNone);
  return h;
}

FileHandle CreatePrivateFile(const std::string& path) {
  struct stat st;
  // lstat looks at a symbolic link itself, so the unlink below removes the link and not its
  // target.
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      SetLastError(kErrAccessDenied);
      return 0;
    }
    {
      std::lock_guard<std::mutex> lock(table_mu);
      if (InUseLocked(st.st_dev, st.st_ino)) {
        SetLastError(kErrInUse);
        return 0;
      }
    }
    // ENOENT means the file went away in the meantime, which is the wanted state.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      FailWithErrno(path);
      return 0;
    }
  }
  int fd;
  do {
    // O_EXCL makes this fail if something has appeared at the path since the unlink, so an
    // existing file is not taken over. Mode 0600 leaves access to the owner alone.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    FailWithErrno(path);
    return 0;
  }
  return Register(fd, false, true);
}

bool CloseFileHandle(FileHandle file) {
  bool writable = false;
  int fd = Unregister(file, &writable);
  if (fd < 0) {
    SetLastError(kErrInvalidHandle);
    return false;
  }
  // A close is not repeated after EINTR: the descriptor is gone on Linux.
  if (close(fd) != 0 && errno != EINTR) return FailWithErrno();
  // The descriptor is closed by now, so an injected failure leaks nothing. Only handles open for
  // writing are counted; closing a read-only one does not move the count. The handle is gone
  // whatever the result.
  if (int error = writable ? CloseFault() : 0; error != 0) return FailWith(error);
  SetLastError(kErrNone);
  return true;
}

bool WriteFailedOn(FileHandle file) {
  Slot s = Find(file);
  // An unknown handle counts as failed, with kErrInvalidHandle from Find.
  if (s.fd < 0) return true;
  if (s.write_error == kErrNone) {
    SetLastError(kErrNone);
    return false;
  }
  // The recorded failure is brought back even if later calls succeeded, and it stays in the slot
  // until the handle is closed.
  SetLastError(s.write_error);
  if (s.write_errno != 0) FailWith(s.write_errno);
  return true;
}

Transfer ReadFully(FileHandle file, void* buffer, int32_t n) {
  Slot s = Find(file);
  if (s.fd < 0) return Transfer{0, false};
  if (!s.readable) {
    SetLastError(kErrAccessDenied);
    return Transfer{0, false};
  }
  if (n < 0) {
    SetLastError(kErrInvalidParameter);
    return Transfer{0, false};
  }
  // One ReadFully counts as one read, however many system calls it takes.
  if (int error = ReadFault(); error != 0) {
    FailWith(error);
    return Transfer{0, false};
  }
  auto* p = static_cast<char*>(buffer);
  int32_t done = 0;
  while (done < n) {
    ssize_t r = read(s.fd, p + done, static_cast<size_t>(n - done));
    if (r < 0) {
      if (errno == EINTR) continue;
      FailWithErrno();
      // The bytes read before the error are already in the buffer, so their number is returned
      // along with the failure.
      return Transfer{done, false};
    }
    // Reaching the end is a success with fewer bytes than asked; the caller compares the count
    // with n.
    if (r == 0) break;  // end of file
    done += static_cast<int32_t>(r);
  }
  SetLastError(kErrNone);
  return Transfer{done, true};
}

Transfer WriteFully(FileHandle file, const void* buffer, int32_t n) {
  Slot s = Find(file);
  if (s.fd < 0) return Transfer{0, false};
  if (!s.writable) {
    SetLastError(kErrAccessDenied);
    return Transfer{0, false};
  }
  if (n < 0) {
    SetLastError(kErrInvalidParameter);
    return Transfer{0, false};
  }
  const auto* p = static_cast<const char*>(buffer);
  int injected = 0;
  // One WriteFully counts as one write for the fault settings, and injected matters only when
  // fewer than n bytes are allowed.
  auto allowed = static_cast<int32_t>(WriteAllowance(n, &injected));
  int32_t done = 0;
  while (done < allowed) {
    ssize_t w = write(s.fd, p + done, static_cast<size_t>(allowed - done));
    if (w < 0) {
      if (errno == EINTR) continue;
      // Kept for NoteWriteFailure before another call can change errno.
      int error = errno;
      FailWithErrno();
      NoteWriteFailure(file, error);
      return Transfer{done, false};
    }
    if (w == 0) {  // no progress: the device takes no more
      SetLastError(kErrDiskFull);
      NoteWriteFailure(file, ENOSPC);
      return Transfer{done, false};
    }
    done += static_cast<int32_t>(w);
  }
  // Only an injected fault leads here, as real failures return above. The allowed part has really
  // been written: 20 of 50 bytes are in the file when the call reports failure.
  if (done < n) {
    FailWith(injected);
    NoteWriteFailure(file, injected);
    return Transfer{done, false};
  }
  SetLastError(kErrNone);
  return Transfer{done, true};
}

int64_t MoveFilePointer(FileHandle file, int64_t offset, SeekFrom from) {
  Slot s = Find(file);
  if (s.fd < 0) return -1;
  int whence = from == SeekFrom::kStart ? SEEK_SET : from == SeekFrom::kCurrent ? SEEK_CUR : SEEK_END;
  // A position beyond the end is accepted and does not change the size until something is written
  // there.
  off_t pos = lseek(s.fd, static_cast<off_t>(offset), whence);
  if (pos < 0) {
    FailWithErrno();
    return -1;
  }
  SetLastError(kErrNone);
  return static_cast<int64_t>(pos);
}

int64_t SizeOfFile(FileHandle file) {
  Slot s = Find(file);
  if (s.fd < 0) return -1;
  struct stat st;
  if (fstat(s.fd, &st) != 0) {
    FailWithErrno();
    return -1;
  }
  SetLastError(kErrNone);
  return static_cast<int64_t>(st.st_size);
}

bool TruncateAtPointer(FileHandle file) {
  Slot s = Find(file);
  if (s.fd < 0) return false;
  if (!s.writable) {
    SetLastError(kErrAccessDenied);
    return false;
  }
  // A move by zero from the current position just reads the pointer. If it lies beyond the end,
  // ftruncate lengthens the file with zero bytes up to it.
  off_t pos = lseek(s.fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(s.fd, pos) != 0) return FailWithErrno();
  SetLastError(kErrNone);
  return true;
}

bool FlushFileHandle(FileHandle file) {
  Slot s = Find(file);
  if (s.fd < 0) return false;
  // EINVAL: a pipe or device, which keeps nothing to flush.
  if (fdatasync(s.fd) != 0 && errno != EINVAL) return FailWithErrno();
  SetLastError(kErrNone);
  return true;
}

std::optional<FileStatus> StatusOfFile(FileHandle file) {
  Slot s = Find(file);
  if (s.fd < 0) return std::nullopt;
  return StatusOfDescriptor(s.fd);
}

bool RemoveFile(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link is removed itself, even when its target is
  // open here.
  if (lstat(path.c_str(), &st) != 0) return FailWithErrno(path);
  if (S_ISDIR(st.st_mode)) {
    SetLastError(kErrAccessDenied);
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(table_mu);
    if (InUseLocked(st.st_dev, st.st_ino)) {
      SetLastError(kErrInUse);
      return false;
    }
  }
  if (unlink(path.c_str()) != 0) return FailWithErrno(path);
  SetLastError(kErrNone);
  return true;
}

int32_t OpenFileCount() {
  std::lock_guard<std::mutex> lock(table_mu);
  int32_t n = 0;
  for (const Slot& s : slots) n += s.fd >= 0 ? 1 : 0;
  return n;
}

// The name stays in the same folder, so a later rename does not cross file systems, and the
// process id keeps two running programs apart. Within one process the same path gives the same
// name.
std::string PathBeside(const std::string& path) { return path + ".part-" + std::to_string(getpid()); }

bool MayReplace(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // Nothing at the path means nothing to protect, so this counts as success.
    if (errno == ENOENT) {
      SetLastError(kErrNone);
      return true;
    }
    return FailWithErrno(path);
  }
  if (S_ISDIR(st.st_mode)) return FailWith(EISDIR);
  // rename needs rights on the folder, not on the file, so without this test a read-only target
  // would be replaced.
  if (access(path.c_str(), W_OK) != 0) return FailWithErrno(path);
  SetLastError(kErrNone);
  return true;
}

bool MoveIntoPlace(const std::string& from, const std::string& to) {
  if (!MayReplace(to)) return false;
  // rename swaps the name in one step: a reader finds the old file or the new one, not a partial
  // one. Both paths must be on the same file system.
  if (rename(from.c_str(), to.c_str()) != 0) return FailWithErrno(to);
  SetLastError(kErrNone);
  return true;
}

}  // namespace host
