// The grammar source as channel 1 reads it: the whole text in memory, read
// one character at a time with one character of lookahead per channel.
// Characters come out mapped: a tab reads as a blank, every other control
// character (CR, form feed, ...) as a newline; a control-D is taken unseen
// and toggles tracing (Debugging 0 <-> 2); a 0 byte, the byte 255 and the end
// of the text read as the end (255), which is never taken. Channel 4 (a
// library file in text form) reads its file the same way; any other channel
// reads as the end.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kEndChar = 255;

// Makes the text (consumed; null or empty gives an empty input) the input
// of channel 1, from its first character; runs the pre-mortem checksum and
// the icon comment copy on it and logs "InitInput: " with its length and
// head. 0, or 1 when no memory.
int32_t InitInputText(Ref<Str> text);

// Drops the input text (MoxEnd).
void DropInputText();

// Drops the block read ahead from the library file (a new file opens).
void ForgetLibraryBlock();

// The next character of the channel without taking it (255 at the end; 0
// for channel 1 without an input text).
int32_t PeekInChar(int32_t channel);
// The next character, taken (the end is not taken). A character of channel
// 1 goes into the I/O ring.
int32_t ReadInChar(int32_t channel);
// 1 when the next character is a newline, the end or 0.
int32_t EndLn(int32_t channel);
// A decimal int: blanks and control characters skipped, an optional '-',
// then the digits; the character after it stays next. At the end of the
// input it stops with what it read (0 when no digit came).
int32_t ReadInt(int32_t channel);

}  // namespace mox
