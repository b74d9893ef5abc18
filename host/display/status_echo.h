// What a person would read in the status window, for a display nobody sees:
// the headless display writes each new status text to standard error as one
// line, so a person at a terminal follows a compile's progress.
#pragma once

#include <string_view>

namespace host {

// Writes the text as one line (line breaks become blanks) while the
// headless display runs; nothing otherwise.
void EchoStatusText(std::string_view text);

}  // namespace host
