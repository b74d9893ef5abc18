// Folders and paths of the platform stand-in.
#include "host/system/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/system/last_error.h"

namespace host {
namespace {

// Finds the folders the program works in and makes those that are missing, using environment
// variables, the account database and system calls. LogFolder ties the parts together: a folder
// from SetLogFolder wins, else one is built from XDG_STATE_HOME or HomeFolder, and
// MakePrivateFolders then makes it in either case. The set folder is shared between threads, so it
// is read and written under log_folder_mu.
std::mutex log_folder_mu;
std::string log_folder_setting;  // under log_folder_mu; "" = the default

std::string AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // A relative value counts as unset, since its meaning would change with the current folder.
  return value && value[0] == '/' ? std::string(value) : std::string();
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string HomeFolder() {
  std::string home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  // A result of 0 with found still null means the account has no entry. The strings of entry lie
  // in buffer, so pw_dir is copied into the returned string before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  SetLastError(kErrPathNotFound);
  return std::string();
}

bool MakePrivateFolders(const std::string& path) {
  if (path.empty()) {
    SetLastError(kErrPathNotFound);
    return false;
  }
  // Each prefix that ends before a "/" (and the whole path) in turn.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // For "/a/b" the prefixes are "/a" and "/a/b"; in the last round end is npos and substr takes
    // the whole path.
    std::string prefix = path.substr(0, end);
    // Skipping prefixes that end in "/" covers the root and doubled slashes.
    if (!prefix.empty() && prefix.back() != '/' && mkdir(prefix.c_str(), 0700) != 0) {
      if (errno != EEXIST) return FailWithErrno(prefix);
      // EEXIST also comes back for a plain file, so the kind is checked; stat follows links, so a
      // link to a folder passes.
      if (!IsFolder(prefix)) {
        SetLastError(kErrAlreadyExists);
        return false;
      }
    }
    if (end == std::string::npos) break;
  }
  SetLastError(kErrNone);
  return true;
}

std::string LogFolder(std::string* why) {
  std::string folder;
  {
    // Only the copy is made under the lock, so making folders never holds up SetLogFolder.
    std::lock_guard<std::mutex> lock(log_folder_mu);
    folder = log_folder_setting;
  }
  if (folder.empty()) {
    std::string state = AbsoluteEnv("XDG_STATE_HOME");
    if (state.empty()) {
      std::string home = HomeFolder();
      if (home.empty()) {
        if (why) *why = "no home folder is known";
        return std::string();
      }
      state = home + "/.local/state";
    }
    folder = state + "/moxc";
  }
  if (MakePrivateFolders(folder)) return folder;
  if (why) *why = "the folder \"" + folder + "\" cannot be made (error " + std::to_string(LastError()) + ")";
  return std::string();
}

void SetLogFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(log_folder_mu);
  log_folder_setting = folder;
}

std::string CurrentFolder() {
  std::vector<char> buffer(1024);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) {
      FailWithErrno();
      return std::string();
    }
    buffer.resize(buffer.size() * 2);
  }
  SetLastError(kErrNone);
  return buffer.data();
}

bool SetCurrentFolder(const std::string& folder) {
  if (chdir(folder.c_str()) != 0) {
    // A name that is there but not a folder finds no path either.
    if (errno == ENOTDIR || errno == ENOENT) {
      SetLastError(kErrPathNotFound);
      return false;
    }
    return FailWithErrno(folder);
  }
  SetLastError(kErrNone);
  return true;
}

std::string ProgramPath() {
  std::vector<char> buffer(1024);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      FailWithErrno();
      return std::string();
    }
    // readlink cuts a long path without an error, so a completely filled buffer may hold only part
    // of it and is doubled for another try.
    if (static_cast<size_t>(n) < buffer.size()) {
      SetLastError(kErrNone);
      return std::string(buffer.data(), static_cast<size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace host
