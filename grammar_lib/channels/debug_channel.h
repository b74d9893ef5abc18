// The debug channel: the trace levels and the writers of trace text. Text
// gathers in the debug line (at most 255 characters) and goes to the debug
// log one line at a time when a control character (a line feed) ends it; an
// empty line writes nothing. The line is broken by itself: a blank after
// column 64 and any character after column 112 first end it. Every column
// counts towards the trace volume; at 2,000,000 the abort "RunawayTrace" is
// left pending.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Trace level of the library (0 silent; a negative level suppresses tree
// dumps) and the scanner trace flag. Generated programs name both.
extern int32_t Debugging;
extern int32_t NoisyScan;

// The column of the debug line and the columns traced since the last reset.
extern int32_t LogColumn;
extern int32_t TraceVolume;

// Writers of the debug channel.
void sWriteC(char ch);
// Writes s (consumed; nothing for null). A text starting with '+' written
// while Debugging is negative first sets Debugging to 0 and writes a rule of
// 32 '+' on a line of its own; a text starting with ')' that leaves the
// column beyond 77 ends the line. A text that would take the line past 255
// characters is dropped whole.
void sWriteS(Ref<Str> s);
void sWriteI(int32_t n);   // decimal, reserving 7 columns
void sWriteLn();           // ends the line: column 0, one more line counted
void sWriteB(bool b);      // "true" or "false"
// Plain characters as one string (the fixed texts of traces).
void sWriteText(std::string_view text);

// Value traces: a blank and n; " true" or " false".
void ShoInt(int32_t n);
void ShoBool(bool b);

// The character writer of the channel: adds c to the line; a control
// character writes the line out (when it is not empty) and starts a new one.
void SysDBchar(char c);
// Reserves n columns of the line (a negative n: a blank that may break it).
void AppnDebug(int32_t n);

// The line being built, and the number of line ends written so far.
std::string_view DebugLineText();
int32_t DebugColumn();
int32_t DebugLineCount();

// The line emptied, column and trace volume 0 (the library reset).
void ResetDebugLine();
// ResetDebugLine and the line count back to 0.
void ClearDebugChannel();

}  // namespace mox
