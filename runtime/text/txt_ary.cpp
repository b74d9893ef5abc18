// Text arrays: a text and the index of its lines in one word array, for fast reading line by line.
#include "runtime/text/txt_ary.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/hooks/alert_hook.h"
#include "runtime/files/debug_log.h"
#include "runtime/format/dump_words.h"
#include "runtime/format/format_hooks.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/str_field.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

constexpr int32_t kCursorWord = 0;
constexpr int32_t kCountAfter = 19;  // word n + 19 holds n
constexpr int32_t kTextAt = 80;      // byte 4n + 80: the LF before the text
constexpr int32_t kSpareBytes = 120;
constexpr int32_t kFirstLineStart = 8;  // a line word below this ends the reading
constexpr int32_t kCapsLock = 0x10000;  // the modifier word's Caps Lock bit
constexpr int32_t kDumpedHead = 12;     // words of the Caps Lock dump from the header on
constexpr int32_t kDumpedAround = 35;   // words of the dump around the index's end

// Bytes that end a line: all but tab and 32..127 (the NUL ends the text).
constexpr std::array<bool, 256> kEndsLine = [] {
  std::array<bool, 256> t{};
  for (int32_t b = 0; b < 256; ++b) t[b] = b != 9 && (b < 32 || b > 127);
  return t;
}();

void StopAlert(const char* what, const Ref<Str>& name) {
  ShowAlert(StrCat(0, MakeStr(what, 0, 0), name.Share()), FourCC("Stop"), 0);
}

// A text array: its first line word and its count word agree.
bool LineCountOf(const IntArray* a, int32_t* n) {
  if (a == nullptr || a->Kind() != kKindWords || a->Size() < kCountAfter + 1) return false;
  int32_t first = a->Data()[1];
  if (first < kTextAt) return false;
  int32_t count = (first - kTextAt) / 4;
  if (count + kCountAfter >= a->Size() || a->Data()[count + kCountAfter] != count) return false;
  *n = count;
  return true;
}

}  // namespace

Ref<IntArray> MakeTxtAry(Ref<Str> text, Ref<Str> name) {
  const int32_t n = NthField(kChunkLines, -1, text.get(), nullptr);
  const int32_t length = StrLength(text.get());
  const int64_t words = (static_cast<int64_t>(length) + 4 * static_cast<int64_t>(n) + kSpareBytes) / 4;
  IntArray* made = words <= INT32_MAX ? static_cast<IntArray*>(NewObj(static_cast<int32_t>(words), kKindWords, 0))
                                      : nullptr;
  if (made == nullptr) {
    StopAlert("Memory problem loading ", name);
    return nullptr;
  }
  Ref<IntArray> array = Ref<IntArray>::Adopt(made);
  int32_t* w = array->Data();
  uint8_t* bytes = array->Bytes();
  w[kCursorWord] = 1;
  w[n + kCountAfter] = n;
  int32_t first = 4 * n + kTextAt;
  if (length == 0 || text->Chars()[0] != '\n') bytes[first++] = '\n';
  if (length > 0) std::memcpy(bytes + first, text->Chars(), static_cast<size_t>(length));
  text.Reset();

  // Line words 1 .. n + 18; the count word comes next.
  const int32_t limit = n + kCountAfter;
  int32_t next_word = 1;
  w[next_word++] = first;
  int32_t p = first;
  for (; bytes[p] != 0; ++p) {
    if (!kEndsLine[bytes[p]]) continue;
    if (next_word >= limit) {
      StopAlert("Data corruption loading ", name);
      return array;
    }
    w[next_word++] = p + 1;
  }
  if (next_word >= limit) {
    StopAlert("Data corruption loading ", name);
    return array;
  }
  w[next_word] = p + 1;
  if (DebugLogOpen()) {
    Ref<Str> line = StrCatText(0, StrCat(0, MakeStr("% MkTxAry ", 0, 0), std::move(name)), " ");
    line = CatFormInt(std::move(line), n + kCountAfter, MakeStr(" ", 0, 0));
    line = CatFormInt(std::move(line), p + 1, nullptr);
    if ((ModifierWord() & kCapsLock) == 0) {
      line = CatFormInt(StrCatText(0, std::move(line), " +"), next_word + 1, nullptr);
    } else {
      // Caps Lock: the header and first words, then the words around the
      // end of the line index.
      line = StrCat(0, std::move(line), DumpAryText(array.Share(), kDumpedHead, 0));
      int32_t from = std::max(next_word - kDumpedAround / 2, 0);
      int32_t count = std::min(kDumpedAround, array->Size() - from);
      line = StrCat(0, std::move(line), DumpWords(w + from, count, 0, from));
    }
    DebugLogLine(std::move(line));
  }
  return array;
}

Ref<Str> GetTxAryLn(Ref<IntArray> array) {
  if (!array || array->Size() < 2) return nullptr;
  int32_t* w = array->Data();
  int32_t cursor = w[kCursorWord];
  if (cursor < 0 || cursor + 1 >= array->Size()) return nullptr;
  int32_t start = w[cursor];
  if (start < kFirstLineStart) {
    w[kCursorWord] = 0;
    return nullptr;
  }
  w[kCursorWord] = ++cursor;
  return LineText(start, w[cursor] - start - 1, array.get());
}

Ref<Str> LineText(int32_t offset, int32_t length, const IntArray* array) {
  if (array == nullptr || length <= 0 || offset < 0) return nullptr;
  int64_t room = 4 * static_cast<int64_t>(array->Size()) - offset;
  int64_t n = std::min<int64_t>(length, room);
  if (n <= 0) return nullptr;
  const char* chars = reinterpret_cast<const char*>(array->Data()) + offset;
  return MakeStr(chars, static_cast<int32_t>(n), 0);
}

int32_t TxtAryInfo(int32_t flag, Ref<IntArray> array) {
  int32_t n = 0;
  if (!LineCountOf(array.get(), &n)) return 0;
  if (flag != 0) return n;
  if (n < 1) return 0;
  return std::max(array->Data()[n] - array->Data()[1], 0);
}

}  // namespace mox
