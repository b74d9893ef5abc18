// Character and substring access.
#include "runtime/text/str_access.h"

#include <algorithm>

namespace mox {

int32_t StrCharAt(int32_t pos, Ref<Str> s) {
  if (!s || pos < 0 || pos >= s->Length()) return 0;
  return static_cast<uint8_t>(s->Chars()[pos]);
}

Ref<Str> SubStr(int32_t pos, int32_t len, Ref<Str> s) {
  if (pos < 0 || !s) return nullptr;
  int32_t length = s->Length();
  // The whole string is handed back without an allocation.
  if (pos == 0 && len == length) return s;
  // The 64-bit sum lets a huge len mean "to the end"; a negative len puts end before pos and gives
  // null.
  int64_t end = std::min<int64_t>(static_cast<int64_t>(pos) + len, length);
  if (end <= pos) return nullptr;
  return MakeStr(s->Chars() + pos, static_cast<int32_t>(end - pos), 0);
}

}  // namespace mox
