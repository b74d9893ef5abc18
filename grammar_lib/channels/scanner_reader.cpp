// The reader routines of the compiler's scanner and of every generated scanner.
#include "grammar_lib/channels/scanner_reader.h"

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/scanner_hooks.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

constexpr int32_t kColumnMask = 0xFFF;

std::string token_text;
// The position ReadLin left (column 0xFFF): the next ReadCh carries from it
// into the next line. Any other position with column 0xFFF is a saturated
// long line.
bool carry_pending = false;
int32_t carry_from = 0;

bool CarryPending() { return carry_pending && SrcPos == carry_from; }

}  // namespace

int32_t EndFi() { return Channel(InputChannel).lookahead == kEndOfInput ? 1 : 0; }

int32_t EndLine() { return EndLn(InputChannel); }

void ReadLin() {
  SrcPos = CarryPending() ? (WrapAdd(SrcPos, 1) | kColumnMask) : (SrcPos | kColumnMask);
  carry_pending = true;
  carry_from = SrcPos;
  while (EndLn(InputChannel) == 0) ReadInChar(InputChannel);
  ReadInChar(InputChannel);
}

int32_t ReadCh() {
  int32_t c = ReadInChar(InputChannel);
  if (c == '\t') c = ' ';
  if ((SrcPos & kColumnMask) != kColumnMask || CarryPending()) SrcPos = WrapAdd(SrcPos, 1);
  carry_pending = false;
  return c;
}

void EchoCh(int32_t c) {
  TokenStart = SrcPos;
  token_text.push_back(static_cast<char>(c));
}

void ShoTokSwap() {
  if (Debugging > 0) {
    sWriteC('"');
    sWriteText(token_text);
    sWriteC('"');
  }
  token_text.clear();
}

const std::string& TokenText() { return token_text; }

void ResetScannerReader() {
  token_text.clear();
  carry_pending = false;
  carry_from = 0;
  SrcPos = 0;
  TokenStart = 0;
}

}  // namespace mox
