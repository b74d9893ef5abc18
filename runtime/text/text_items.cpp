// Item routines on texts split at a delimiter character (its low byte, taken & 0x7F).
#include "runtime/text/text_items.h"

#include "runtime/text/str_access.h"
#include "runtime/text/str_field.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/word_helpers.h"

namespace mox {
Ref<Str> AfterLast(Ref<Str> text, int32_t ch) {
  int32_t d = ItemDelimiter(ch);
  int32_t count = NthField(d, -1, text.get(), nullptr);
  if (count < 2) return text;
  int32_t at = NthField(d, count, text.get(), nullptr);
  int32_t rest = StrLength(text.get()) - at;
  return SubStr(at, rest, std::move(text));
}

Ref<Str> FieldTail(int32_t ch, int32_t n, Ref<Str> text) {
  int32_t d = ItemDelimiter(ch);
  if (n >= 1) {
    int32_t at = NthField(d, n, text.get(), nullptr);
    int32_t rest = StrLength(text.get()) - at;
    return SubStr(at, rest, std::move(text));
  }
  if (n == -1) return GetItem(ch, 1, std::move(text));
  if (n == 0) return nullptr;
  // -n items; the most negative int asks for as many as there can be.
  int32_t items = n == INT32_MIN ? INT32_MAX : -n;
  int32_t len = 0;
  int32_t at = NthField(d, items, text.get(), &len);
  return SubStr(0, at + len, std::move(text));
}

int32_t ItemOffset(int32_t ch, int32_t n, Ref<Str> text) {
  if (n <= 0) return 0;
  return NthField(ItemDelimiter(ch), n, text.get(), nullptr);
}

}  // namespace mox
