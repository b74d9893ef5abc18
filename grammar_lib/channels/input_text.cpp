// The grammar source as channel 1 reads it.
#include "grammar_lib/channels/input_text.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/icon_comments.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "runtime/files/file_read.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_text.h"
#include "runtime/text/str_access.h"

namespace mox {
namespace {

// Serves the grammar text and the library file one character at a time. InitInputText installs the
// text, PeekInChar fetches and maps a byte into the channel's lookahead, and ReadInChar takes it
// from there; EndLn and ReadInt rest on those two. For channel 1 the entry's count is the read
// position, a byte offset in the low 24 bits with a bit above them for a text not yet read. The
// text and the library block are shared by the whole program, so one compile can read at a time.
constexpr int32_t kPositionMask = 0xFFFFFF;
constexpr int32_t kUntouched = 0x1000000;
constexpr int32_t kFirstChar = 4;  // the characters follow the length word
constexpr int32_t kShownChars = 66;
constexpr int32_t kControlD = 4;

Ref<WordsObject> input;

bool HeldInMemory() { return static_cast<bool>(input); }
int32_t InputPosition() { return Channel(kInputChannel).count; }
void RestoreInput(int32_t position) {
  Channel(kInputChannel).count = position;
  // A character peeked at the old position would otherwise come out before those at the restored
  // one.
  Channel(kInputChannel).lookahead = 0;
}
constexpr InputRewind kRewind{&HeldInMemory, &InputPosition, &RestoreInput};

// The next byte of the input text, taken; 255 at its end (not taken).
int32_t NextTextByte(ChannelEntry& e) {
  int32_t p = e.count & kPositionMask;
  int32_t bytes = 4 * static_cast<int32_t>(input->nwords);
  // The text ends at a 0 byte or after the object's last word, whichever comes first; the length
  // word is not consulted.
  int32_t c = p < bytes ? reinterpret_cast<const uint8_t*>(input->Data())[p] : 0;
  if (c == 0) return kEndChar;
  if (c == kEndChar) {
    if (p < bytes - 1 && reinterpret_cast<const uint8_t*>(input->Data())[p + 1] != 0) {
      LogLine("ReadIn: byte 255 ends the input at ").Int(p - kFirstChar).Write();
    }
    return kEndChar;
  }
  // Storing the plain offset also clears the untouched bit.
  e.count = p + 1;
  return c;
}

int32_t Map(int32_t c) {
  if (c == '\t') return ' ';
  // CR and LF are mapped one by one, so a CR LF pair reads as two newlines.
  if (c >= 1 && c < 32) return '\n';
  return c;
}

// The library file is read a block at a time: one read for 4096 bytes
// instead of one for each character. The block belongs to the file it was
// read from, and is dropped whenever the library channel opens a file.
struct LibraryBlock {
  FileRec* file = nullptr;
  uint8_t bytes[4096];
  int32_t at = 0;
  int32_t end = 0;
};
LibraryBlock library_block;

// The next byte of the library file; 0 at its end or on a read error.
int32_t NextLibraryByte(FileRec* file) {
  LibraryBlock& b = library_block;
  if (b.file != file) {
    b.file = file;
    b.at = b.end = 0;
  }
  if (b.at == b.end) {
    b.at = 0;
    b.end = ReadRaw(file, b.bytes, static_cast<int32_t>(sizeof b.bytes));
    if (b.end <= 0) {
      // Resets a negative result too, so at and end stay equal and the next call tries the file
      // again.
      b.end = 0;
      return 0;
    }
  }
  return b.bytes[b.at++];
}

}  // namespace

void ForgetLibraryBlock() { library_block = LibraryBlock{}; }

int32_t InitInputText(Ref<Str> text) {
  ChannelEntry& e = Channel(kInputChannel);
  e.file = nullptr;
  e.count = 0;
  PreMoStartChek(text.get());
  IconFromMOX(text.Share());
  int32_t length = text ? text->Length() : 0;
  // The head is copied now because the text is moved into input just below.
  Ref<Str> head = length > 0 ? SubStr(0, kShownChars + 1, text.Share()) : nullptr;
  if (length > 0) {
    input = std::move(text);
    e.count = kUntouched | kFirstChar;
  } else {
    // An empty grammar still gets an object of one word. With no input at all, channel 1 would
    // peek as 0 instead of the end.
    input = Ref<WordsObject>::Adopt(static_cast<WordsObject*>(NewObj(1, kKindWords, 0)));
    if (!input) return 1;
    e.count = kUntouched;
  }
  e.lookahead = 0;
  SetInputRewind(&kRewind);
  LogLine("InitInput: ")
      .Int(length)
      .Text(ShowText(MakeStr(" '", 0, 0), std::move(head), kShownChars, MakeStr("'", 0, 0)))
      .Write();
  return 0;
}

void DropInputText() { input.Reset(); }

int32_t PeekInChar(int32_t channel) {
  ChannelEntry& e = Channel(channel);
  if (e.lookahead != 0) return e.lookahead & 0xFF;
  int32_t c = kEndChar;
  for (;;) {
    if (channel == kInputChannel) {
      if (!input) return 0;
      c = NextTextByte(e);
    } else if (channel == kLibraryChannel) {
      c = e.file != nullptr ? NextLibraryByte(e.file) : 0;
      if (c == 0) c = kEndChar;
    } else {
      return kEndChar;
    }
    if (c != kControlD) break;
    // Only levels 0 and 2 are switched; any other level stays, and the control-D is skipped all
    // the same.
    if (Debugging == 0) {
      Debugging = 2;
    } else if (Debugging == 2) {
      Debugging = 0;
    }
  }
  c = Map(c);
  // A lookahead of 0 means none, which works because both sources turn a 0 byte into the end. The
  // end is kept as -1, and the mask with 0xFF makes it 255 again, so later peeks answer without
  // another read.
  e.lookahead = static_cast<int8_t>(c);
  CalledOften();
  return c;
}

int32_t ReadInChar(int32_t channel) {
  ChannelEntry& e = Channel(channel);
  int32_t c = e.lookahead != 0 ? e.lookahead & 0xFF : PeekInChar(channel);
  if (c == kEndChar) return c;
  // Clearing the lookahead is what takes the character, since the peek has already moved the
  // position past it.
  e.lookahead = 0;
  if (channel == kInputChannel) {
    PreMoCheckPoint(WrapAdd(WrapAdd(PreMoBase, IoCount), 0x10000000));
    IoRingPut(static_cast<char>(c));
  }
  return c;
}

int32_t EndLn(int32_t channel) {
  int32_t c = PeekInChar(channel);
  return c == '\n' || c == kEndChar || c == 0 ? 1 : 0;
}

int32_t ReadInt(int32_t channel) {
  int32_t c = PeekInChar(channel);
  // The lower bound of 1 stops the loop on the 0 that channel 1 gives without an input, which
  // could never be skipped.
  while (c >= 1 && c <= ' ') {
    ReadInChar(channel);
    c = PeekInChar(channel);
  }
  bool negative = c == '-';
  if (negative) {
    ReadInChar(channel);
    c = PeekInChar(channel);
  }
  int32_t value = 0;
  while (c >= '0' && c <= '9') {
    // Too many digits wrap around: 2147483648 becomes -2147483648, which WrapNeg leaves as it is,
    // so the lowest int reads correctly. A lone '-' is taken and gives 0.
    value = WrapAdd(WrapMul(value, 10), c - '0');
    ReadInChar(channel);
    c = PeekInChar(channel);
  }
  return negative ? WrapNeg(value) : value;
}

}  // namespace mox
