// The debug channel as the data structures see it: the trace levels and the
// writers of trace text. Until the channels of a compile exist, the text is
// kept in memory, where tests read it; the channel work routes it to the
// debug log instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

// Trace level of the library (0 silent; a negative level suppresses tree
// dumps) and the scanner trace flag. Generated programs name both.
extern int32_t Debugging;
extern int32_t NoisyScan;

// Writers of the debug channel.
void sWriteC(char ch);
// Writes s (consumed; nothing for null). A text starting with '+' written
// while Debugging is negative first sets Debugging to 0 and writes a rule of
// 32 '+' on a line of its own; a text starting with ')' that leaves the
// column beyond 77 ends the line.
void sWriteS(Ref<Str> s);
void sWriteI(int32_t n);   // decimal
void sWriteLn();           // a line feed: column 0, one more line
void sWriteB(bool b);      // "true" or "false"
// Plain characters (our helper for the fixed texts of traces).
void sWriteText(std::string_view text);

// Value traces: a blank and n; " true" or " false".
void ShoInt(int32_t n);
void ShoBool(bool b);

// The text written so far, the current column and the count of lines.
const std::string& DebugChannelText();
int32_t DebugColumn();
int32_t DebugLineCount();
// Forgets the text kept so far (column and line count restart at 0).
void ClearDebugChannel();

}  // namespace mox
