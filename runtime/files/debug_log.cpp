// The debug log: the file "DebugLog.txt" in the per-user log folder.
#include "runtime/files/debug_log.h"

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

#include "host/answers/answers.h"
#include "host/system/last_error.h"
#include "host/system/paths.h"
#include "host/system/standard_error.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_utils.h"
#include "runtime/processes/named_locks.h"
#include "runtime/hooks/window_hooks.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr char kLogName[] = "DebugLog.txt";
constexpr int32_t kWriteMode = 2;  // open mode 2: created for writing
constexpr int32_t kVerboseBit = 20;

std::atomic<FileRec*> log_file{nullptr};
std::atomic<bool> log_failed{false};  // a write or the close failed: no more lines

bool VerboseLog() { return (SysFlags() & (1 << kVerboseBit)) != 0; }

// The one line that tells a person the run has no log, and why.
bool NoLog(const std::string& why) {
  host::WriteStandardError("moxc: no debug log: " + why + "; going on without one\n");
  return false;
}

// The first failure of a write or of the close ends the log's lines, said
// once; the run goes on.
void LogFailed(const FileRec* rec) {
  if (log_failed.exchange(true)) return;
  NoLog("\"" + std::string(StrChars(rec->path)) + "\": " + host::LastErrorText());
}

// The close routine of the hook: no writer holds the record once the lock is
// taken with the record forgotten.
void CloseLogFile() {
  host::ProgramAnswerer().SetLogSink({});
  FileRec* rec;
  {
    LockGuard lock(NamedLock::kDebugLok);
    rec = log_file.exchange(nullptr);
  }
  if (rec == nullptr) return;
  host::KeepLastError keep;
  host::SetLastError(host::kErrNone);
  FileClose(rec);  // its path stays until the record is reused
  if (host::LastError() != host::kErrNone) LogFailed(rec);
}

}  // namespace

FileRec* DebugLogFile() { return log_file.load(std::memory_order_acquire); }

bool OpenDebugLog() {
  CloseDebugLog();
  std::string why;
  std::string folder = host::LogFolder(&why);
  if (folder.empty()) return NoLog(why);
  std::string path = folder + "/" + kLogName;
  host::FileHandle handle = host::CreatePrivateFile(path);
  if (handle == 0) return NoLog("\"" + path + "\" cannot be written (error " + std::to_string(host::LastError()) + ")");
  FileRec* rec = InitFileRec(MakeStr(path.data(), static_cast<int32_t>(path.size()), 0), handle, kWriteMode);
  if (rec == nullptr) {
    host::CloseFileHandle(handle);
    return false;
  }
  log_failed.store(false);
  log_file.store(rec, std::memory_order_release);
  SetDebugLogHandler(&DebugLogLine, &CloseLogFile);
  // Every question the answer script answers is logged too.
  host::ProgramAnswerer().SetLogSink([](const host::AnswerLogEntry& entry) {
    DebugLogLine(MakeStr(entry.line.data(), static_cast<int32_t>(entry.line.size()), 0));
  });
  return true;
}

void DebugLogLine(Ref<Str> s) {
  if (DebugLogFile() == nullptr) return;
  // One write per line: the text and its CR LF go out together.
  std::string line;
  int32_t n = StrLength(s.get());
  line.reserve(static_cast<size_t>(n) + 2);
  if (n > 0) line.append(s->Chars(), static_cast<size_t>(n));
  line.append("\r\n");
  s.Reset();
  bool flush = VerboseLog();  // read without a lock: the caller may hold any lock
  LockGuard lock(NamedLock::kDebugLok);
  FileRec* rec = DebugLogFile();
  if (rec == nullptr || log_failed.load()) return;
  // Straight to the host: a log write must not change the result code nor
  // the host error the writing thread's caller is about to read.
  host::KeepLastError keep;
  if (!host::WriteFully(rec->handle, line.data(), static_cast<int32_t>(line.size())).ok) {
    LogFailed(rec);
    return;
  }
  if (flush && !host::FlushFileHandle(rec->handle)) LogFailed(rec);
}

}  // namespace mox
