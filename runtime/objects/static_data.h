// Constants in static data laid out like run-time objects with a permanent
// header: static strings and static int arrays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"

namespace mox {

// A string constant: words 0xffffffff, 0x0000F000, (length div 4) + 2, then
// the length and the characters, NUL-terminated and zero-padded to the word.
//   constinit StaticString kHello("hello");  ...  kHello.str()
template <size_t N>
struct StaticString {
  static_assert(N >= 2, "the empty string is null: no static empty string");
  static constexpr int32_t kLength = static_cast<int32_t>(N - 1);

  consteval StaticString(const char (&text)[N])  // NOLINT: implicit from a literal
      : header{kMarkStaticString, 0x0000F000u, static_cast<uint32_t>(kLength / 4 + 2)}, length(kLength) {
    for (size_t i = 0; i < N - 1; ++i) chars[i] = text[i];
  }

  Str* str() { return reinterpret_cast<Str*>(&header); }
  // Permanent objects need no counting: the reference can be handed out freely.
  Ref<Str> ref() { return Ref<Str>::Adopt(str()); }

  ObjectHeader header;
  int32_t length;
  char chars[(kLength / 4 + 1) * 4] = {};
};

// An int array constant: words 0xbbbbbbbb, 0xffffffff, the word count, then
// the data words.
template <size_t N>
struct StaticArray {
  template <class... W>
  consteval StaticArray(W... w)  // NOLINT: a list of words
      : header{kMarkStaticArray, 0xffffffffu, static_cast<uint32_t>(N)}, words{static_cast<int32_t>(w)...} {}

  IntArray* array() { return reinterpret_cast<IntArray*>(&header); }

  ObjectHeader header;
  int32_t words[N];
};
template <class... W>
StaticArray(W...) -> StaticArray<sizeof...(W)>;

// 1 when s is a static string (its header words match and word 2 agrees with
// its length), else 0. Consumes s.
int32_t IsStaticStr(Ref<Str> s);

}  // namespace mox
