// Output files written beside their final name.
#include "runtime/files/output_file.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "host/system/files.h"
#include "host/system/last_error.h"
#include "host/system/standard_error.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/trace/run_status.h"

namespace mox {
namespace {

constexpr int32_t kCreateForWriting = 2;

struct Beside {
  const FileRec* rec;
  int32_t serial;
  std::string temp;   // the file's full path
  std::string final;  // the full path it is put at
  std::string shown;  // the name the messages show
  bool reported;
};

std::mutex beside_mu;
std::vector<Beside> besides;  // under beside_mu

std::string Text(const Str* s) { return s == nullptr ? std::string() : std::string(s->Chars(), s->Length()); }

// The entry of an open record, taken out of the list when `take`.
std::optional<Beside> Find(const FileRec* rec, bool take) {
  std::lock_guard<std::mutex> lock(beside_mu);
  auto it = std::find_if(besides.begin(), besides.end(),
                         [&](const Beside& b) { return b.rec == rec && b.serial == rec->serial; });
  if (it == besides.end()) return std::nullopt;
  Beside found = *it;
  if (take) besides.erase(it);
  return found;
}

void MarkReported(const FileRec* rec) {
  std::lock_guard<std::mutex> lock(beside_mu);
  for (Beside& b : besides) {
    if (b.rec == rec && b.serial == rec->serial) b.reported = true;
  }
}

// The host's reason for its last failure, or a plain one.
std::string Reason() {
  std::string text = host::LastErrorText();
  return text.empty() ? "cannot be written" : text;
}

}  // namespace

void ReportFileFailure(std::string_view name, std::string_view reason) {
  std::string line = "moxc: " + std::string(name) + ": " + std::string(reason);
  host::WriteStandardError(line + "\n");
  WriteDebugLog(MakeStr(line.data(), static_cast<int32_t>(line.size()), 0));
  SetRunFailed();
}

FileRec* OpenBeside(Ref<Str> path) {
  std::string shown = Text(path.get());
  std::string temp = host::PathBeside(shown);
  FileRec* rec = OpenPath(MakeStr(temp.data(), static_cast<int32_t>(temp.size()), 0), kCreateForWriting);
  if (rec == nullptr) {
    ReportFileFailure(shown, Reason());
    return nullptr;
  }
  // The final path as the open read it (relative paths from the default folder).
  std::string full = Text(rec->path);
  std::string final = full.substr(0, full.size() - (temp.size() - shown.size()));
  if (!host::MayReplace(final)) {
    std::string reason = Reason();
    FileClose(rec);
    host::RemoveFile(full);
    ReportFileFailure(shown, reason);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(beside_mu);
  besides.push_back(Beside{rec, rec->serial, full, final, shown, false});
  return rec;
}

bool IsWrittenBeside(const FileRec* rec) { return rec != nullptr && Find(rec, false).has_value(); }

Ref<Str> FinalPathOf(const FileRec* rec) {
  std::optional<Beside> b = rec == nullptr ? std::nullopt : Find(rec, false);
  return b ? MakeStr(b->final.data(), static_cast<int32_t>(b->final.size()), 0) : nullptr;
}

std::string CheckWrites(FileRec* rec) {
  std::optional<Beside> b = rec == nullptr ? std::nullopt : Find(rec, false);
  if (!b || !host::WriteFailedOn(rec->handle)) return "";
  std::string reason = Reason();
  if (!b->reported) {
    ReportFileFailure(b->shown, reason);
    MarkReported(rec);
  }
  return b->shown + ": " + reason;
}

bool PutInPlace(FileRec* rec) {
  std::optional<Beside> b = rec == nullptr ? std::nullopt : Find(rec, true);
  if (!b) {
    FileClose(rec);
    return true;
  }
  // Each step runs only after the ones before it succeeded; the host's error
  // then tells the first failure.
  bool ok = !host::WriteFailedOn(rec->handle) && host::FlushFileHandle(rec->handle);
  std::string reason = ok ? "" : Reason();
  FileClose(rec);
  if (ok && host::LastError() != host::kErrNone) {
    ok = false;
    reason = Reason();
  }
  if (ok && !host::MoveIntoPlace(b->temp, b->final)) {
    ok = false;
    reason = Reason();
  }
  if (ok) return true;
  host::RemoveFile(b->temp);
  if (!b->reported) ReportFileFailure(b->shown, reason);
  return false;
}

void DiscardBeside(FileRec* rec) {
  std::optional<Beside> b = rec == nullptr ? std::nullopt : Find(rec, true);
  FileClose(rec);
  if (b) host::RemoveFile(b->temp);
}

bool ReportReadFailure(const FileRec* rec) {
  if (host::LastError() == host::kErrNone) return false;
  std::string path = rec != nullptr ? Text(rec->path) : std::string();
  ReportFileFailure(path, host::LastErrorText());
  return true;
}

}  // namespace mox
