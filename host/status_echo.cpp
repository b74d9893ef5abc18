#include "host/status_echo.h"

#include <string>

#include "host/display.h"
#include "host/standard_error.h"

namespace host {

void EchoStatusText(std::string_view text) {
  if (!DisplayRunning()) return;  // the headless display is the only one so far
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  WriteStandardError(line);
}

}  // namespace host
