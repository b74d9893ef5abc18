// Opening files through file records.
#include "runtime/files/open_in_dir.h"

#include <atomic>
#include <string>
#include <string_view>

#include "host/system/files.h"
#include "host/system/last_error.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_control.h"
#include "runtime/format/form_int.h"
#include "runtime/processes/named_locks.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/processes/process_paths.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Turns a path and an access word into a file record, reusing an existing record where the access
// allows it and opening a host file otherwise. Every public open ends up in Open, which first
// settles the folder record and the full path, then looks for a record to hand out again, and only
// then makes a new one. The default folder is shared by all threads and is set once, by the first
// open that needs it. Failures go through Open_Fail, which logs a label for the step that failed
// and returns null.
constexpr int32_t kThisModule = kModRuntime;

std::atomic<FileRec*> default_folder{nullptr};

struct HostOpen {
  host::Disposition disposition;
  host::FileAccess access;
  host::AccessPattern pattern;
};

// Indexed by the open mode bits of the access word, so the order of the rows is fixed by the
// meaning of those bits.
constexpr HostOpen kOpenModes[8] = {
    {host::Disposition::kOpenAlways, host::FileAccess::kReadWrite, host::AccessPattern::kRandomAccess},
    {host::Disposition::kOpenAlways, host::FileAccess::kRead, host::AccessPattern::kSequential},
    {host::Disposition::kCreateAlways, host::FileAccess::kWrite, host::AccessPattern::kSequential},
    {host::Disposition::kOpenAlways, host::FileAccess::kWrite, host::AccessPattern::kSequential},
    {host::Disposition::kOpenExisting, host::FileAccess::kReadWrite, host::AccessPattern::kRandomAccess},
    {host::Disposition::kOpenExisting, host::FileAccess::kRead, host::AccessPattern::kSequential},
    {host::Disposition::kTruncateExisting, host::FileAccess::kWrite, host::AccessPattern::kSequential},
    {host::Disposition::kOpenExisting, host::FileAccess::kWrite, host::AccessPattern::kSequential},
};
constexpr int32_t kAppendMode = 7;

Ref<Str> Text(std::string_view s) { return MakeStr(s.data(), static_cast<int32_t>(s.size()), 0); }
std::string_view View(const Str* s) { return {StrChars(s), static_cast<size_t>(StrLength(s))}; }

// folder + "/" + name, without doubling the "/" of the root.
std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// The folder part of a path split at its last "/"; the root for "/x".
std::string_view FolderPart(std::string_view path) {
  size_t at = path.rfind('/');
  // For "/x" the slash is at 0 and substr would give an empty folder, hence the explicit root;
  // "/usr/lib" gives "/usr".
  return at == 0 ? std::string_view("/") : path.substr(0, at);
}

// Needed for masks of several bits: 0x18 shares bits with 0x98 but is not shared access, and a
// plain & would take it for that.
bool AllBits(int32_t word, int32_t bits) { return (word & bits) == bits; }

// A log line about the record the open hands out: tag + "+*" + serial + ":"
// (+ sep) + mode + " " + path.
void LogRecord(const char* tag, const char* sep, const FileRec* rec) {
  if (!DebugLogOpen()) return;
  Ref<Str> line = CatFormInt(StrCatText(0, Text(tag), "+*"), rec->serial, Text(sep));
  line = CatFormInt(std::move(line), rec->mode, Text(" "));
  DebugLogLine(StrCat(0, std::move(line), FilePathRef(rec)));
}

// "OpenFi " + access + " '" + path + "' +*" + the folder's serial + " " +
// its path, then a line with the five checkpoints below this call.
void LogOpen(const Ref<Str>& path, int32_t access, const FileRec* folder) {
  // The caller has already checked that the log is open. The path is shared rather than consumed
  // because Open still reads it afterwards.
  Ref<Str> line = CatFormInt(Text("OpenFi "), access, Text(" '"));
  line = StrCat(0, std::move(line), path.Share());
  line = CatFormInt(StrCatText(0, std::move(line), "' +*"), folder != nullptr ? folder->serial : 0, Text(" "));
  if (folder != nullptr) line = StrCat(0, std::move(line), FilePathRef(folder));
  line = StrCatText(0, std::move(line), "\n");
  line = StrCat(0, std::move(line), TraceLine(Text(" -- "), 21));
  for (int32_t n = 20; n >= 17; --n) line = StrCat(0, std::move(line), TraceLine(Text(" > "), n));
  DebugLogLine(std::move(line));
}

// Gives back a record whose open failed, hidden or not, so that no later
// shared open can hand out a record without its file.
void GiveBack(FileRec* rec) {
  CloseFile(rec);
  rec->listing_code = 0;
  SetFileMode(rec, 0);
}

FileRec* Fail(const char* label, std::string_view path) { return Open_Fail(Text(label), Text(path)); }

// The default folder, made from the current folder when there is none yet.
FileRec* MakeDefaultFolder() {
  FileRec* rec = NewFileRecord();
  if (rec == nullptr) return nullptr;
  SetFilePath(rec, CurrentDir());
  SetFileMode(rec, kModeFolder);
  FileRec* expected = nullptr;
  // The record gets its path and mode before it is published, so other threads see only a finished
  // folder. When the exchange fails, expected holds the winner's record, which is returned in
  // place of this one.
  if (default_folder.compare_exchange_strong(expected, rec)) return rec;
  SetFileMode(rec, 0);  // another thread made it first
  return expected;
}

FileRec* Open(Ref<Str> path_in, int32_t access, FileRec* folder) {
  if (folder == nullptr) folder = default_folder.load();
  // The default, 0x800, has none of the open mode bits set, so it still selects the first row of
  // kOpenModes.
  if (access == 0) access = kAccessDefault;
  if (DebugLogOpen()) LogOpen(path_in, access, folder);
  std::string path(View(path_in.get()));
  path_in.Reset();
  // Decided before path is rewritten below. An empty string counts as no path, just like null.
  bool reopen = path.empty();
  std::string name = path;

  if (path.find('/') != std::string::npos) {
    std::string_view first = std::string_view(path).substr(0, path.find('/'));
    // "../x" and "./x" are read from the folder: the parent of the folder's
    // path, or the folder's path itself, joined with the rest. A path from
    // the root, or relative to the current folder, is taken as it is.
    if (first == ".." || first == ".") {
      if (folder == nullptr) return Fail(first == ".." ? ".." : ".", path);
      std::string_view base = View(folder->path);
      // With the folder "/home/u", "../x/a.c" leaves the rest "x/a.c" and becomes "/home/x/a.c".
      // Only the first part is resolved here; further ".." parts stay in the path for the host.
      std::string rest = path.substr(first.size() + 1);
      path = Join(first == ".." ? FolderPart(base) : base, rest);
    }
    // From here the folder in the path replaces the one passed in: "/home/x/a.c" gives the part
    // "/home/x" and the name "a.c", while "src/a.c" gives a record whose path is just "src".
    std::string part(FolderPart(path));
    name = path.substr(path.rfind('/') + 1);
    folder = FindOpenFileByPath(Text(part), false, 0);
    if (folder == nullptr) {
      folder = NewFileRecord();
      if (folder == nullptr) return Fail("new1", path);
      SetFilePath(folder, Text(part));
      SetFileMode(folder, kModeFolder);
    }
    // A path that ends in "/" returns the folder record at once, whatever the access word asks
    // for.
    if (name.empty()) {
      LogRecord("  = ", ":", folder);
      return folder;
    }
  }

  if (folder == nullptr) {
    folder = MakeDefaultFolder();
    if (folder == nullptr) return Fail("new2", path);
  } else if (IsOpenFile(folder) == 0) {
    return Fail("IsVal", path);
  }

  std::string full;
  if (reopen) {
    bool shared = AllBits(folder->mode, kModeShared) && AllBits(access, kModeShared);
    // A second handle on the same path is refused. Reopening passes when both sides are shared,
    // which can hand out the existing record, or when either side does without a handle.
    if (!shared && (access & kModeNoHandle) == 0 && (folder->mode & kModeNoHandle) == 0) {
      return Fail("ref", View(folder->path));
    }
    full = View(folder->path);
  } else {
    // An exact comparison, so a folder record with further bits in its mode is turned away as
    // well.
    if (folder->mode != kModeFolder) return Fail("dir", path);
    full = Join(View(folder->path), name);
  }

  // Searched before a record is made, so that a file already open as shared is handed out instead
  // of being opened a second time, which the host would refuse.
  if (AllBits(access, kModeShared)) {
    if (FileRec* rec = FindOpenFileByPath(Text(full), true, 0)) {
      LogRecord("  sh ", ":", rec);
      return rec;
    }
  }
  if ((access & kModeFolder) != 0) {
    LockGuard lock(NamedLock::kResFiLok);
    if (FileRec* rec = FindOpenFileByPath(Text(full), false, CurrentProcessCode())) {
      // A reused folder record may be partway through a listing, so it is set back to the start.
      SeekFile(rec, 0);
      LogRecord("  dir ", ":", rec);
      return rec;
    }
  }

  if (FileListHead() == nullptr) return Fail("PIBfi", full);
  FileRec* rec = NewFileRecord();
  if (rec == nullptr) return Fail("new3", full);
  SetFileMode(rec, access);
  SetFilePath(rec, Text(full));
  // The kind is compared under its mask because the folder bit is also set in 0x18, a
  // resource-capable file that must go on to the host open. A record returned here has not touched
  // the disk, so a path that does not exist goes unnoticed.
  if ((access & kModeKind) == kModeFolder || (access & kModeNoHandle) != 0) {
    LogRecord("  rf ", ":", rec);
    return rec;
  }

  const HostOpen& how = kOpenModes[access & kModeOpenMode];
  host::FileHandle handle = host::OpenFile(full, how.disposition, how.access, how.pattern);
  if (handle == 0) {
    // Read at once, because closing the record in GiveBack could change the host's last error. The
    // result code is set after GiveBack for the same reason.
    int32_t error = host::LastError();
    GiveBack(rec);
    SetErrCode(error);
    return Open_Fail(CatNum(Text("CreateFi/"), error, nullptr), Text(full));
  }
  rec->handle = handle;
  // Mode 7 alone starts at the end. Mode 3 also keeps an existing file's contents but writes over
  // them from the first byte.
  if ((access & kModeOpenMode) == kAppendMode) host::MoveFilePointer(handle, 0, host::SeekFrom::kEnd);
  LogRecord("  fi ", ": ", rec);
  return rec;
}

}  // namespace

FileRec* DefaultFolder() { return default_folder.load(); }

FileRec* OpenInDir(Ref<Str> path, int32_t access, FileRec* folder) {
  Checkpoints cp("OpenInDir", MOX_HERE);
  // The path is moved into Open, so the lambda can be run only once.
  return CatchAll([&] { return Open(std::move(path), access, folder); });
}

FileRec* OpenPath(Ref<Str> path, int32_t access) { return OpenInDir(std::move(path), access, nullptr); }

// The null path is what selects the reopen branch in Open, with rec standing in the folder's
// place.
FileRec* ReopenFile(FileRec* rec, int32_t access) { return OpenInDir(nullptr, access, rec); }

// Sets no result code: after a failed host open Open has already stored one, and for the other
// labels the code stays as it was.
FileRec* Open_Fail(Ref<Str> label, Ref<Str> path) {
  Ref<Str> line = StrCatText(0, TextCatStr(0, ">>>>> FileFail ", std::move(label)), " ");
  DebugLogLine(StrCat(0, std::move(line), std::move(path)));
  return nullptr;
}

}  // namespace mox
