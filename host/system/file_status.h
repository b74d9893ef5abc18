// What the platform stand-in tells about a file or folder: its kind, size and
// times, as directory listings and file records show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Seconds since 1970-01-01 UTC (LocalTimeAt in host/system/clock.h converts).
struct FileTimes {
  int64_t created;  // the birth time where the file system keeps one, else the last write
  int64_t written;  // the last write of the contents
};

struct FileStatus {
  bool is_folder;
  int64_t size;  // bytes; 0 for a folder
  FileTimes times;
};

// The status of the file or folder at `path`, following symbolic links; a
// link whose target is missing reports the link itself. nullopt when there
// is nothing at the path (LastError says why).
std::optional<FileStatus> StatusOfPath(const std::string& path);

// True when the file or folder at `path` exists and cannot be written: it
// has no write permission for anybody (a read-only file, whoever asks), or
// none for this user.
bool IsReadOnly(const std::string& path);

}  // namespace host
