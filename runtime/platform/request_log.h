// The request-log switch: while it is on and the debug log is open, every GUI
// request writes "-->Gooy " and its answer "<--Goox " lines. It mirrors bit 20
// of the system flag word: the window system's flag routine sets it whenever
// it changes the flag word.
#pragma once

namespace mox {

void SetRequestLogSwitch(bool on);
bool RequestLogSwitch();

}  // namespace mox
