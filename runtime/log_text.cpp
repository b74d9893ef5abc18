/*
 * Builds a log line in one string that each call moves into a concatenation and replaces with the
 * result; returning the object lets calls be chained until Write hands the string over.
 */
#include "runtime/log_text.h"

#include "runtime/debug_log_hook.h"
#include "runtime/form_int.h"
#include "runtime/str_codes.h"
#include "runtime/str_concat.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;
}

LogText::LogText(const char* text) : line_(MakeStr(text, 0, static_cast<uint32_t>(MOX_HERE))) {}

LogText& LogText::Add(const char* text) {
  line_ = StrCatText(static_cast<uint32_t>(MOX_HERE), std::move(line_), text);
  return *this;
}

LogText& LogText::Add(Ref<Str> s) {
  line_ = StrCat(static_cast<uint32_t>(MOX_HERE), std::move(line_), std::move(s));
  return *this;
}

LogText& LogText::Num(int32_t n) {
  line_ = CatFormInt(std::move(line_), n, nullptr);
  return *this;
}

LogText& LogText::Code(int32_t code) { return Add(CodeToStr(code)); }

// The line is moved out, so the object is spent after this call.
void LogText::Write() { WriteDebugLog(std::move(line_)); }

}  // namespace mox
