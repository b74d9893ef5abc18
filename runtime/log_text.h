// A debug-log line built piece by piece: texts, strings and numbers in their
// FormInt form, written as one line. Build one only while the log is open.
#pragma once

#include <cstdint>

#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

class LogText {
 public:
  explicit LogText(const char* text);
  LogText& Add(const char* text);
  LogText& Add(Ref<Str> s);  // consumes s; null adds nothing
  LogText& Num(int32_t n);   // FormInt(n)
  LogText& Code(int32_t code);  // the code's characters (CodeToStr)
  // Writes the line to the debug log.
  void Write();

 private:
  Ref<Str> line_;
};

}  // namespace mox
