// What the platform stand-in tells about a file or folder.
#include "host/system/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/system/file_status_internal.h"
#include "host/system/last_error.h"

namespace host {
namespace {

// Asks statx for kind, size and times, by path or by open descriptor, and turns both answers into
// a FileStatus through FromStatx. Both routes set LastError on success as well as on failure.
// IsReadOnly stands apart: it uses stat and access and does not set LastError itself.
constexpr unsigned kWanted = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;

FileStatus FromStatx(const struct statx& st) {
  bool folder = S_ISDIR(st.stx_mode);
  int64_t written = st.stx_mtime.tv_sec;
  // A file system that keeps no birth time leaves this bit clear in the answer.
  int64_t created = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : written;
  return FileStatus{folder, folder ? 0 : static_cast<int64_t>(st.stx_size), FileTimes{created, written}};
}

}  // namespace

std::optional<FileStatus> StatusOfPath(const std::string& path) {
  struct statx st;
  if (statx(AT_FDCWD, path.c_str(), 0, kWanted, &st) != 0 &&
      statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &st) != 0) {
    FailWithErrno(path);
    return std::nullopt;
  }
  SetLastError(kErrNone);
  return FromStatx(st);
}

bool IsReadOnly(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  // The mode bits are tested first because access lets root write even to a file with mode 0444.
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

std::optional<FileStatus> StatusOfDescriptor(int fd) {
  struct statx st;
  if (statx(fd, "", AT_EMPTY_PATH, kWanted, &st) != 0) {
    FailWithErrno();
    return std::nullopt;
  }
  SetLastError(kErrNone);
  return FromStatx(st);
}

}  // namespace host
