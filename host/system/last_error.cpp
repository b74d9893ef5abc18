// The error code of the last failed host call, kept per thread.
#include "host/system/last_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

// A failure is kept as a pair: the host's own code and, when the system reported one, the errno
// behind it. SetLastError stores a code alone; both FailWithErrno forms translate errno, store the
// code through SetLastError and then add the number. LastErrorText words the failure from the
// pair, and KeepLastError saves and restores both halves. The pair is thread-local, so no lock
// guards it.
thread_local int32_t last_error = kErrNone;
thread_local int last_errno = 0;  // the system error number behind last_error; 0 none

// A system error number that our code stands for, for its text.
int ErrnoForCode(int32_t code) {
  switch (code) {
    case kErrFileNotFound:
    case kErrPathNotFound:
      return ENOENT;
    case kErrTooManyOpenFiles:
      return EMFILE;
    case kErrAccessDenied:
      return EACCES;
    case kErrInvalidHandle:
      return EBADF;
    case kErrNoMemory:
      return ENOMEM;
    case kErrWriteProtected:
      return EROFS;
    case kErrInUse:
      return EBUSY;
    case kErrFileExists:
    case kErrAlreadyExists:
      return EEXIST;
    case kErrInvalidParameter:
      return EINVAL;
    case kErrDiskFull:
      return ENOSPC;
    case kErrNameTooLong:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

// The folder that holds `path`'s last part ("." for a bare name).
std::string ParentOf(const std::string& path) {
  // Trailing slashes go first, so "/a/b/" gives "/a" and not "/a/b"; the size check keeps "/" from
  // becoming empty.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  auto slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int32_t LastError() { return last_error; }

void SetLastError(int32_t code) {
  last_error = code;
  // Without this reset, LastErrorText would describe an earlier failure, since it prefers the
  // system number to the code.
  last_errno = 0;
}

std::string LastErrorText() {
  if (last_error == kErrNone) return "";
  const char* text = strerrordesc_np(last_errno != 0 ? last_errno : ErrnoForCode(last_error));
  return text != nullptr ? text : "Unknown error " + std::to_string(last_errno);
}

int32_t ErrorFromErrno(int errno_value) {
  switch (errno_value) {
    case 0:
      return kErrNone;
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:  // a symbolic link where none may be followed
      return kErrAccessDenied;
    case EBADF:
      return kErrInvalidHandle;
    case ENOMEM:
      return kErrNoMemory;
    case EROFS:
      return kErrWriteProtected;
    case EBUSY:
    case ETXTBSY:
      return kErrInUse;
    case EEXIST:
      return kErrFileExists;
    case EINVAL:
      return kErrInvalidParameter;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return kErrDiskFull;
    case ENAMETOOLONG:
      return kErrNameTooLong;
    default:
      return kErrGeneralFailure;
  }
}

int32_t ErrorForPath(int errno_value, const std::string& path) {
  // ENOENT does not say which part is missing, so the parent is looked up: for "/a/b/c" without a
  // folder "/a/b" the result is kErrPathNotFound.
  if (errno_value == ENOENT && (path.empty() || !IsFolder(ParentOf(path)))) return kErrPathNotFound;
  return ErrorFromErrno(errno_value);
}

KeepLastError::KeepLastError() : code_(last_error), errno_value_(last_errno) {}

KeepLastError::~KeepLastError() {
  last_error = code_;
  last_errno = errno_value_;
}

bool FailWithErrno(const std::string& path) {
  // Copied at once, because the stat behind ErrorForPath can overwrite errno.
  int e = errno;
  SetLastError(ErrorForPath(e, path));
  // Must follow SetLastError, which sets last_errno to 0.
  last_errno = e;
  return false;
}

bool FailWithErrno() {
  int e = errno;
  SetLastError(ErrorFromErrno(e));
  last_errno = e;
  return false;
}

}  // namespace host
