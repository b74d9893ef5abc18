#pragma once

namespace host {

// The system's default beep: the terminal bell when standard error is a
// terminal, else nothing. Every beep is counted.
void Beep();

// The beeps sounded in this run so far.
int BeepCount();

}  // namespace host
