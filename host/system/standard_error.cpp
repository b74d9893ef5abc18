// Writing to standard error in one piece, so that lines of several threads do not mix.
#include "host/system/standard_error.h"

#include <unistd.h>

#include <cerrno>

namespace host {

void WriteStandardError(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to write: the text is lost, nothing waits
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace host
