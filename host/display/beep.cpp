// The system's default beep: the terminal bell when standard error is a terminal, else nothing.
#include "host/display/beep.h"

#include <unistd.h>

#include <atomic>

namespace host {
namespace {
std::atomic<int> beeps{0};
}  // namespace

void Beep() {
  beeps.fetch_add(1);
  if (isatty(STDERR_FILENO) == 1) {
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, "\a", 1);
  }
}

int BeepCount() { return beeps.load(); }

}  // namespace host
