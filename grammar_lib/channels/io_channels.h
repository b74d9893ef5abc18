// The channel table of a compile. A channel is named by a small number:
//   1 the grammar source (its whole text in memory, input_text.h)
//   2 the generated output file
//   3 the debug log (debug_channel.h)
//   4 a library file in text form
// and 0 means "not open". Eight entries, indexed by channel number & 7: the
// one-character lookahead of the reader, the open file (channels 2 and 4) and
// a count (channel 1: the byte position in the input text, bit 24 set while
// the text is untouched; channel 2: bytes written; 0: not in use; negated once
// the channel's file is closed). Compile thread only; no lock.
#pragma once

#include <cstdint>

#include "runtime/files/file_rec.h"

namespace mox {

constexpr int32_t kInputChannel = 1;
constexpr int32_t kOutputChannel = 2;
constexpr int32_t kDebugChannelNumber = 3;
constexpr int32_t kLibraryChannel = 4;

// The lookahead that reads as the end of the input (the byte 255).
constexpr int32_t kEndOfInput = -1;

struct ChannelEntry {
  int32_t lookahead = 0;     // 0 none; else the next character, mapped; -1 the end
  FileRec* file = nullptr;   // channels 2 and 4
  int32_t count = 0;
};

// The entry of channel & 7.
ChannelEntry& Channel(int32_t channel);

// The open channel numbers of the compile (0: not open).
extern int32_t InputChannel;
extern int32_t OutputChannel;
extern int32_t DebugChannel;

// Logs "* IO_Start " and CompileState; when no compile is running
// (CompileState <= 0) every entry gets lookahead -1, no file and count 0.
// CompileState becomes 1. The calling thread owns the channels from then on:
// when its process quits, and at any end of the program from any thread,
// what waits in the buffers is written out first.
void IO_Startup();

// Logs "+ myFiClo " and the channel; the lookahead reads as the end; the
// channel's file, when it has one that is not closed yet, is closed (written
// out first; an output written beside its final name is put in place,
// runtime/files/output_file.h) and its count negated.
void myFileClose(int32_t channel);

// Whether a write to the file of channel & 3, or putting it in place, failed
// since the channels started. The first failure is reported at once; while
// the compile runs it also leaves its abort pending (the message names the
// file and the reason), and nothing more is written to the file.
bool ChannelWriteFailed(int32_t channel);

// Appends bytes to the file of channel & 3 (they wait in a buffer that is
// written out when it fills and when the channel closes); false, with
// nothing written, when the channel has no file. The caller counts them.
bool ChannelPutBytes(int32_t channel, const char* bytes, int32_t n);

// Writes out what waits in the buffer of channel & 3.
void FlushChannel(int32_t channel);

// The open channel numbers back to 0 (the library reset).
void ResetChannelNumbers();

}  // namespace mox
