// Byte views of strings and the letter-case folding the C++ output's
// searches use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The string's characters; empty for null.
inline std::string_view View(const Str* s) {
  return s == nullptr ? std::string_view() : std::string_view(s->Chars(), static_cast<size_t>(s->Length()));
}

// A new string of the bytes; null when empty.
inline Ref<Str> ToStr(std::string_view text) {
  if (text.empty()) return nullptr;
  return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
}

inline char FoldChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldChar(c);
  return folded;
}

// The first occurrence of needle in text with letters matched without
// regard to case; npos when absent.
inline size_t FindFolded(std::string_view text, std::string_view needle, size_t from = 0) {
  return FoldCase(text).find(FoldCase(needle), from);
}

}  // namespace mox
