// The fixture of the C++ output's tests: the grammar library's start state
// with its log captured, no literals collected, the shared header App.h and
// the switches of the C++ output at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "builder/compile_driver.h"
#include "builder/cpp_output/cpp_state.h"
#include "grammar_lib/compile/compile_options.h"
#include "tests/grammar_lib/grammar_fixture.h"

namespace mox::testing {

class CppOutputTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ResetStrLits();
    StrLitPrefix = "_S_";
    CppHdrName = "App.h";
    FastReplaceOn = 1;
    CatBreaksOn = 0;
    StartKeys = 0;
    CapsLockLog = 0;
    OptionWord = 0;
    CleanLen = 0;
  }
  void TearDown() override {
    ResetStrLits();
    StrLitPrefix = "_S_";
    CleanBuf = Ref<IntArray>();
    CleanLen = 0;
    OptionWord = 0;
    MergedCpp = nullptr;
    GrammarLibTest::TearDown();
  }

  static Ref<Str> S(std::string_view s) {
    return s.empty() ? Ref<Str>() : MakeStr(s.data(), static_cast<int32_t>(s.size()), 0);
  }
  static std::string T(const Ref<Str>& s) {
    return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string();
  }
};

}  // namespace mox::testing
