// The writers of generated text to the output channel.
#include "grammar_lib/channels/output_writers.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/channels/output_channel.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/tree_access.h"
#include "runtime/format/log_line.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

bool Tracing() { return Debugging > 0 && !OutStatusLog; }

char HexDigit(int32_t v) {
  int32_t d = v & 15;
  return static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
}

}  // namespace

// The newline is a control character: while a status line is captured it ends that line and does
// not reach the file. Dropping ErrorLine makes the next captured text start with a new arrow.
void WriteLx() {
  CalledOften();
  if (Tracing()) sWriteLn();
  FileCwrite(OutputChannel, '\n');
  if (ErrorCapture != 0) ErrorLine.Reset();
}

void WriteI(int32_t n) { WriteS(IntToStr(0, n)); }

void WriteIs(int32_t n) {
  WriteI(n);
  WriteC(' ');
}

void WriteB(int32_t flag) {
  const char* word = flag != 0 ? "true" : "false";
  if (Tracing()) {
    sWriteC('`');
    sWriteText(word);
    sWriteC('`');
  }
  // Not WriteS, which would echo the word a second time while tracing.
  FileWriteS(OutputChannel, MakeStr(word, 0, 0));
}

void WriteHexDigit(int32_t to_debug, int32_t v) {
  if (to_debug != 0) {
    sWriteC(HexDigit(v));
  } else {
    WriteC(HexDigit(v));
  }
}

// The tests see all of c, before the mask: 256 writes a zero byte instead of ending the line, and
// 263 writes byte 7 without a beep.
bool fnascii(int32_t c) {
  if (c == 0) {
    WriteLx();
  } else if (c == 7) {
    Beep();
  } else {
    WriteC(static_cast<char>(c & 255));
  }
  return true;
}

bool fnnumber(int32_t n) {
  WriteI(n);
  return true;
}

// Digit k sits 4k - 4 bits up: v 0x1AB with n 2 is shifted by 4, then 0, and gives AB. Digits
// above the eighth are 0, as shifting 32 bits by 32 or more is undefined; the unsigned shift
// brings in no sign bits.
bool fnhexnum(int32_t v, int32_t n) {
  for (int32_t k = n; k >= 1; --k) WriteHexDigit(0, k > 8 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(v) >> (4 * k - 4)));
  return true;
}

bool fnspell(int32_t s) {
  if (!MultipleOf3(s) || s < 30 || s >= EndStrs) return false;
  SpellIt(s, 0);
  return true;
}

bool fnspelltree(Ref<trees> t) {
  if (!t) return false;
  return fnspell(treeint(std::move(t)));
}

// The log shows b before a: arguments 5, 7, 9 read "1 #7 +5 9".
bool fnbincode(int32_t a, int32_t b, int32_t c) {
  LogLine("*bincode failed: ")
      .Int(1)
      .Text(" #")
      .Int(b)
      .Text(" +")
      .Int(a)
      .Text(" ")
      .Int(c)
      .Text(" '")
      .Text(LastImportName.Share())
      .Text("'")
      .Write();
  return false;
}

}  // namespace mox
