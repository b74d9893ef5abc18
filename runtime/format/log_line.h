// Building a debug-log line piece by piece: texts, and numbers through
// FormInt (the one way numbers enter log lines).
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

class LogLine {
 public:
  explicit LogLine(const char* text = nullptr);
  LogLine& Text(const char* text);
  LogLine& Text(Ref<Str> text);  // consumes the text
  LogLine& Int(int32_t n);       // FormInt(n)
  // The line so far (the builder is left empty).
  Ref<Str> Take() { return std::move(line_); }
  // Writes the line to the debug log.
  void Write();

 private:
  Ref<Str> line_;
};

}  // namespace mox
