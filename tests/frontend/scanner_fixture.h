// A fixture for the tests of the compiler's own scanner: the scanner object
// as Gitoken, compiles of a text begun with the scanner started (on the test
// thread, or inside the kit's runner for the runs that abort), and the
// tokens read described as text.
#pragma once

#include <string>
#include <vector>

#include "compiler/frontend/scanner.h"
#include "compiler/frontend/scanner_object.h"
#include "compiler/frontend/token_matchers.h"
#include "grammar_lib/channels/input_text.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {

class ScannerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ResetScannerState();
    scanner_ = NewGoToken();
    Gitoken = Ref<__Getoken__>::Adopt(scanner_);
  }
  void TearDown() override {
    KitTest::TearDown();
    DelGoToken(scanner_);
    ResetScannerState();
    SetStringTableSize(kStringPoolWords, kStringIndexWords);
  }

  // A compile of the text begins (a compile begun before ends first) and
  // the scanner starts: the first token is read.
  void Start(const std::string& text) {
    if (CompileState > 0) MoxEnd();
    Grammar(text);
    ASSERT_EQ(MoxBegin(), 1);
    ASSERT_TRUE(InitzScanner());
  }

  // Inside a run: the text becomes the input and the scanner starts.
  static bool ScanText(const std::string& text) {
    if (InitInputText(MakeStr(text.data(), static_cast<int32_t>(text.size()), 0)) != 0) return false;
    return InitzScanner();
  }

  // The text of string id s.
  static std::string Text(int32_t s) {
    const char* chars = StringChars(s);
    return chars != nullptr ? std::string(chars, static_cast<size_t>(myLength(s))) : "";
  }

  // The current token: "IDENT text", "NUMBER n", "STRING text quote", or
  // its code.
  static std::string Describe() {
    switch (NexToken) {
      case 2: return "STRING " + Text(StringValue) + " " + std::to_string(QuoteValue);
      case 3: return "IDENT " + Text(IdentValue);
      case 4: return "NUMBER " + std::to_string(NumberValue);
      default: return std::to_string(NexToken);
    }
  }

  // The current token and every later one up to the end of input, joined
  // by " | ".
  static std::string TokensToEnd() {
    std::string tokens;
    for (int32_t guard = 0; guard < 1000; ++guard) {
      if (!tokens.empty()) tokens += " | ";
      tokens += Describe();
      if (NexToken == -1) break;
      Getoken();
    }
    return tokens;
  }

  _GoToken_* scanner_ = nullptr;
};

}  // namespace mox::testing
