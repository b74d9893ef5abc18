// The reader routines of the compiler's scanner and of every generated
// scanner: the end tests, the line skip, the character read with the source
// position, and the token text. SrcPos (scanner_hooks.h) is line << 12 |
// column: ReadCh moves the column on, saturating at 4095 within a line;
// ReadLin moves to the next line (the column set to 0xFFF so that the next
// ReadCh carries into the line: line + 1, column 0).
#pragma once

#include <cstdint>
#include <string>

namespace mox {

// 1 when the input channel's stored lookahead is the end (no read ahead).
int32_t EndFi();
// EndLn of the input channel.
int32_t EndLine();
// Skips to and past the next newline of the input channel.
void ReadLin();
// The next character of the input channel, taken; the column + 1.
int32_t ReadCh();
// The token position := SrcPos; c added to the token text.
void EchoCh(int32_t c);
// When Debugging > 0, the token text between double quotes to the debug
// channel; the token text dropped.
void ShoTokSwap();

// The token text so far.
const std::string& TokenText();

// No token text, SrcPos and the token position 0 (the library reset).
void ResetScannerReader();

}  // namespace mox
