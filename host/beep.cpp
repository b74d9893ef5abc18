/*
 * Sends the bell character straight to standard error's descriptor, without buffering.
 */
#include "host/beep.h"

#include <unistd.h>

namespace host {

void Beep() {
  if (isatty(STDERR_FILENO) == 1) {
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, "\a", 1);
  }
}

}  // namespace host
