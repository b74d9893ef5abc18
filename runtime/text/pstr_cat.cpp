// Gluing the text a formatter left in this thread's PstrBuf between two strings.
#include "runtime/text/pstr_cat.h"

#include <cstdint>
#include <cstring>

#include "runtime/text/pstr_buf.h"

namespace mox {

Ref<Str> CatAroundPstr(Ref<Str> prefix, Ref<Str> suffix) {
  Ref<IntArray> buf = PstrBuf();
  // The buffer is only read here, not cleared, so its text remains until a formatter calls
  // PstrClear or overwrites it.
  const uint8_t* bytes = buf->Bytes();
  int32_t mid = bytes[0];
  int32_t plen = prefix ? prefix->Length() : 0;
  int32_t slen = suffix ? suffix->Length() : 0;
  if (mid == 0 && slen == 0) return prefix;
  if (mid == 0 && plen == 0) return suffix;
  // Summed in 64 bits so that two huge strings are refused instead of wrapping to a small
  // allocation.
  int64_t total = static_cast<int64_t>(plen) + mid + slen;
  if (total > INT32_MAX) return nullptr;
  char* out = AllocStr(static_cast<int32_t>(total), 0);
  if (out == nullptr) return nullptr;
  // A null string has length 0, so this check also keeps Chars() from being called on it.
  if (plen > 0) std::memcpy(out, prefix->Chars(), static_cast<size_t>(plen));
  std::memcpy(out + plen, bytes + 1, static_cast<size_t>(mid));
  if (slen > 0) std::memcpy(out + plen + mid, suffix->Chars(), static_cast<size_t>(slen));
  return Ref<Str>::Adopt(StrOfChars(out));
}

}  // namespace mox
