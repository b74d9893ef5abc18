// Host-internal: the status of an open descriptor, for host/system/files.cpp.
#pragma once

#include <optional>

#include "host/system/file_status.h"

namespace host {

std::optional<FileStatus> StatusOfDescriptor(int fd);

}  // namespace host
