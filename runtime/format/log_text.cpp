// Small routines that turn values into readable debug-log text.
#include "runtime/format/log_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/trace/checkpoints.h"
#include "runtime/format/format_hooks.h"
#include "runtime/format/log_line.h"
#include "runtime/text/pstr_buf.h"
#include "runtime/text/pstr_cat.h"
#include "runtime/text/str_concat.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
// Builds log text in two ways: short pieces go through this thread's PstrBuf and are joined by
// CatAroundPstr, while ShowText fills a new string of the exact size. AppCharEsc and LogHeapCheck
// pass their text through ShowText, and WgtDescr and LogHeapCheck assemble theirs with LogLine.
// Since PstrBuf is shared, a piece must be copied out before the next number is formatted.
constexpr int32_t kThisModule = kModRuntime;
}

Ref<Str> AppHexN(Ref<Str> prefix, int32_t value, int32_t width, Ref<Str> suffix) {
  PstrClear(PstrBuf());
  if (width < 0) {
    AppChar(PstrBuf(), '0');
    AppChar(PstrBuf(), 'x');
  }
  // Negating as unsigned is defined even for INT32_MIN. A width of -4 gives "0x" and four digits.
  uint32_t magnitude = width < 0 ? 0u - static_cast<uint32_t>(width) : static_cast<uint32_t>(width);
  AppHex(PstrBuf(), value, static_cast<int32_t>(magnitude & 15));  // AppHex keeps to 1..8
  return CatAroundPstr(std::move(prefix), std::move(suffix));
}

Ref<Str> ShowText(Ref<Str> prefix, Ref<Str> text, int32_t n, Ref<Str> suffix) {
  if (!text) return StrCat(0, std::move(prefix), std::move(suffix));
  bool escapes = n >= 0;
  // The complement lets "no limit" go without escapes: -1 gives limit 0 and -11 gives limit 10.
  int32_t limit = escapes ? n : ~n;
  int32_t len = text->Length();
  // Limits 1 to 4 are ignored. With limit 10, a text of 20 characters keeps 8 and gets "..", while
  // one of 10 stays whole.
  bool cut = limit != 0 && limit < len && limit > 4;
  int32_t kept = cut ? limit - 2 : len;
  int32_t plen = prefix ? prefix->Length() : 0;
  int32_t slen = suffix ? suffix->Length() : 0;
  // The sum is 64-bit so that long parts cannot overflow before the test below. It must match the
  // copies exactly, as they are not checked again.
  int64_t total = static_cast<int64_t>(plen) + kept + (cut ? 2 : 0) + slen;
  if (total > INT32_MAX) return nullptr;
  char* out = AllocStr(static_cast<int32_t>(total), 0);
  if (out == nullptr) return nullptr;
  char* at = out;
  if (plen > 0) at = std::copy_n(prefix->Chars(), plen, at);
  const char* chars = text->Chars();
  char* shown = at;
  at = std::copy_n(chars, kept, at);
  // The search covers the whole text, even a part that was cut, but the replacement covers only
  // the copied characters, so line ends in prefix and suffix stay.
  if (escapes && std::find_if(chars, chars + len, [](char c) { return c == '\n' || c == '\r' || c == '\t'; }) != chars + len) {
    std::replace_if(shown, at, [](char c) { return c == '\n' || c == '\r'; }, '\\');
    std::replace(shown, at, '\t', '`');
  }
  if (cut) at = std::copy_n("..", 2, at);
  if (slen > 0) std::copy_n(suffix->Chars(), slen, at);
  return Ref<Str>::Adopt(StrOfChars(out));
}

Ref<Str> AppCharEsc(Ref<Str> prefix, int32_t ch, Ref<Str> suffix) {
  // The mask also makes a negative ch usable: -1 is shown as "255".
  int32_t c = ch & 0xFF;
  std::string shown;
  if (c >= 32 && c <= 126) {
    shown = {'\'', static_cast<char>(c), '\''};
  } else if (c == '\n') {
    shown = "\\n";
  } else if (c == '\r') {
    shown = "\\r";
  } else if (c == '\t') {
    shown = "\\t";
  } else {
    shown = std::to_string(c);
  }
  Ref<Str> text = MakeStr(shown.data(), static_cast<int32_t>(shown.size()), 0);
  // With -1 this call only joins the three parts, without escapes or a cut.
  return ShowText(std::move(prefix), std::move(text), -1, std::move(suffix));
}

Ref<Str> WgtDescr(Ref<Str> prefix, Ref<ObjectHeader> widget, Ref<Str> suffix) {
  WidgetName name = NameOfWidget(widget.get());
  if (name.kind == 0) return StrCat(0, std::move(prefix), std::move(suffix));
  PstrClear(PstrBuf());
  AppCh4(PstrBuf(), name.kind);
  AppChar(PstrBuf(), '.');
  // The kind must leave PstrBuf here, because Int below formats the number in the same buffer.
  Ref<Str> kind = CatAroundPstr(std::move(prefix), nullptr);
  return LogLine().Text(std::move(kind)).Int(name.number).Text(std::move(suffix)).Take();
}

void LogHeapCheck(int32_t code) {
  Checkpoints cp("LogHeapCheck", MOX_HERE);  // the trace lines count from this entry
  int32_t v = SysValue(2);
  Ref<Str> callers = TraceLine(nullptr, 19);
  // The arrow is added only when there is an outer checkpoint, so a missing one leaves no stray "
  // ->" in front.
  if (callers) callers = StrCatText(0, std::move(callers), " ->");
  callers = StrCat(0, std::move(callers), TraceLine(nullptr, 18));
  // The callers are shown with escapes and no limit, so a line end in them cannot split the entry.
  // The break before the last "->" is added outside ShowText and stays a real one.
  LogLine("HeapCheck ")
      .Int(code)
      .Text(" ")
      .Text(ShowText(nullptr, std::move(callers), 0, nullptr))
      .Text(TraceLine(MakeStr("\n  ->", 0, 0), -15))
      .Text(" / ")
      .Int(v)
      .Write();
}

}  // namespace mox
