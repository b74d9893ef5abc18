// The generated scanner's token loop run over an input text, as the
// program's Getoken runs it on the run-time library's reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scanner_package.h"

namespace moxscan {

struct ScannedToken {
  int32_t code = 0;    // -1: no more tokens
  std::string text;    // what Getoken echoed for it, blanks at its start dropped
  int32_t line = 1;    // of the token's last character
  int32_t reserved = 0;  // the reserved word's code when the text is one and the rule stores it
};

struct ScanResult {
  std::vector<ScannedToken> tokens;  // the last one has code -1
  bool at_end = false;   // the tokens ended at the end of the input, not at a character
  int32_t stop_char = 0; // else the character where they ended
};

// Runs the token loop until it gives -1 (or max_tokens tokens).
ScanResult RunScanner(const ScannerPackage& package, const std::string& input, size_t max_tokens);

}  // namespace moxscan
