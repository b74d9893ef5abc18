// What a person would read in the status window.
#include "host/display/status_echo.h"

#include <string>

#include "host/display/display.h"
#include "host/system/standard_error.h"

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
