// Answer files read from any text. A fault names the file and line; every
// answer the text adds is taken by its own prompt, once; an answer given as
// one "PROMPT=VALUE" option is taken with its parts trimmed.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "host/answers/answer_script.h"

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  host::AnswerScript file;
  std::string fault = file.AddAnswerText(text, "answers.txt");
  FUZZ_CHECK(fault.empty() || fault.starts_with("answers.txt:"));

  host::AnswerScript option;
  std::string refused = option.AddAnswer(text, host::AnswerSource::kCommandLine, "--answer");
  if (refused.empty()) {
    size_t eq = text.find('=');
    FUZZ_CHECK(eq != std::string_view::npos);
    std::string prompt(Trimmed(text.substr(0, eq)));
    auto taken = option.Take(prompt);
    FUZZ_CHECK(taken && taken->prompt == prompt && taken->value == Trimmed(text.substr(eq + 1)));
    FUZZ_CHECK(!option.Take(prompt));
  }
  FuzzLeakCheck();
  return 0;
}
