// The settings store of the platform stand-in.
#include "host/system/registry_store.h"

#include <atomic>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "host/system/file_status.h"
#include "host/system/file_faults_internal.h"
#include "host/system/last_error.h"
#include "host/system/paths.h"
#include "host/system/registry_format.h"

namespace host {
namespace {

std::mutex setting_mu;
std::string file_setting;  // under setting_mu; "" = the default

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The lines of the store (line ends removed, a CR before LF too); an empty
// list for a missing store. False when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
  lines->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    return FailWithErrno(path);
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FailWithErrno();
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

// False with errno set when the text did not go out whole.
bool WriteAll(int fd, const std::string& text) {
  int injected = 0;
  auto allowed = static_cast<size_t>(WriteAllowance(static_cast<int64_t>(text.size()), &injected));
  size_t done = 0;
  while (done < allowed) {
    ssize_t n = write(fd, text.data() + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  if (done < text.size()) errno = injected;
  return done == text.size();
}

// False with errno set when the close failed.
bool CloseChecked(int fd) {
  if (close(fd) != 0 && errno != EINTR) return false;
  int injected = CloseFault();
  errno = injected;
  return injected == 0;
}

// Writes the lines to a new file beside the store and renames it over the
// store; the folder is synced so the rename itself survives a crash.
bool ReplaceStore(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return FailWithErrno(path);
  if (!WriteAll(fd, text) || fsync(fd) != 0) {
    FailWithErrno();
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  if (!CloseChecked(fd) || rename(temp.c_str(), path.c_str()) != 0) {
    FailWithErrno(path);
    unlink(temp.c_str());
    return false;
  }
  int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

// Holds the advisory lock beside the store while it lives.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path) {
    fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      FailWithErrno(path);
      return;
    }
    int rc;
    do {
      rc = flock(fd_, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      FailWithErrno();
      close(fd_);
      fd_ = -1;
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

std::string RegistryFile() {
  {
    std::lock_guard<std::mutex> lock(setting_mu);
    if (!file_setting.empty()) return file_setting;
  }
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config/moxc/registry.txt";
}

void SetRegistryFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(setting_mu);
  file_setting = path;
}

std::optional<std::string> ReadRegistryValue(const std::string& key, const std::string& name) {
  std::string path = RegistryFile();
  std::vector<std::string> lines;
  if (path.empty() || !ReadLines(path, &lines)) return std::nullopt;
  for (const std::string& text : lines) {
    auto line = ParseRegistryLine(text);
    if (line && SameRegistryText(line->key, key) && SameRegistryText(line->name, name)) {
      SetLastError(kErrNone);
      return line->value;
    }
  }
  SetLastError(kErrFileNotFound);
  return std::nullopt;
}

bool WriteRegistryValue(const std::string& key, const std::string& name, const std::string& value) {
  if (!StorableKeyAndName(key, name)) {
    SetLastError(kErrInvalidParameter);
    return false;
  }
  std::string path = RegistryFile();
  if (path.empty() || !MakePrivateFolders(FolderOf(path))) return false;
  StoreLock lock(path);
  std::vector<std::string> lines;
  if (!lock.held() || !ReadLines(path, &lines)) return false;
  // The first line of the key and name takes the value; later duplicates go.
  std::vector<std::string> out;
  out.reserve(lines.size() + 1);
  bool stored = false;
  for (std::string& text : lines) {
    auto line = ParseRegistryLine(text);
    if (line && SameRegistryText(line->key, key) && SameRegistryText(line->name, name)) {
      if (!stored) out.push_back(FormatRegistryLine(RegistryLine{line->key, line->name, value}));
      stored = true;
      continue;
    }
    out.push_back(std::move(text));
  }
  if (!stored) out.push_back(FormatRegistryLine(RegistryLine{key, name, value}));
  if (!ReplaceStore(path, out)) return false;
  SetLastError(kErrNone);
  return true;
}

RegistryStoreState CheckRegistryStore() {
  std::string path = RegistryFile();
  if (path.empty()) return RegistryStoreState::kUnwritable;
  std::optional<FileStatus> store = StatusOfPath(path);
  if (store && store->is_folder) return RegistryStoreState::kFolder;
  // A write renames a new file over the store and makes missing folders:
  // the nearest folder that exists must take new entries.
  for (std::string folder = FolderOf(path);; folder = FolderOf(folder)) {
    if (std::optional<FileStatus> status = StatusOfPath(folder)) {
      bool takes_files = status->is_folder && access(folder.c_str(), W_OK | X_OK) == 0;
      return takes_files ? RegistryStoreState::kUsable : RegistryStoreState::kUnwritable;
    }
    if (folder == "/" || folder == ".") return RegistryStoreState::kUnwritable;
  }
}

namespace {
std::atomic<bool> read_only{false};
}  // namespace

void SetRegistryReadOnly(bool value) { read_only.store(value); }
bool RegistryReadOnly() { return read_only.load(); }

}  // namespace host
