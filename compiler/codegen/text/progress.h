// Progress lines: how far the compile has come, as one short line in the
// status window. The text goes out through the output channel while the
// status capture is on, so it never reaches the generated file; the status
// capture shows a line at most once per 999 ms and keeps the newest one
// waiting for the poll.
#pragma once

#include <cstdint>

namespace mox::codegen {

// The status line of progress code n with value v, from the table of texts
// tried in order: 0 "Ln# " the current token's line, two blanks and the
// text of string id v (the rule being read); 9999 "Scanner info " v; 10000
// "Scanner cycle " v; 10001 "Scanner FSM " v; 10002 "Scanner halt fix";
// 10003 "Scanner tables"; 10010 "Scanner code " v; any other n above 0
// "Gen #" n "  nt" and the text of v (the nonterminal being generated); -1
// "Prototypes"; -2 "Scanner vars"; anything else nothing. A text of v that
// cannot be spelled ends its line there. Every line ends in two blanks.
// True.
bool ntProgress(int32_t n, int32_t v);
// No messages.
bool Progress_err(int32_t k);

}  // namespace mox::codegen
