#pragma once

namespace host {

// The system's default beep: the terminal bell when standard error is a
// terminal, else nothing.
void Beep();

}  // namespace host
