// Building a debug-log line piece by piece.
#include "runtime/format/log_line.h"

#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/text/str_concat.h"

namespace mox {

// Grows one owned string: each call moves the line into a joining routine and stores the result,
// starting from null. Write takes the line out, so the same builder can then start another.
LogLine::LogLine(const char* text) {
  if (text != nullptr) Text(text);
}

LogLine& LogLine::Text(const char* text) {
  line_ = StrCatText(0, std::move(line_), text);
  return *this;
}

LogLine& LogLine::Text(Ref<Str> text) {
  line_ = StrCat(0, std::move(line_), std::move(text));
  return *this;
}

LogLine& LogLine::Int(int32_t n) {
  line_ = CatFormInt(std::move(line_), n, nullptr);
  return *this;
}

void LogLine::Write() { WriteDebugLog(Take()); }

}  // namespace mox
