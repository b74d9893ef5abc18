// First occurrences of prefix + name + suffix for many names, found in one
// forward pass over a text instead of one search from the start per name.
// Code generation writes the markers exactly, so they are matched exactly:
// names that differ only in letter case are different names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/objects/object.h"

namespace mox {

class MarkerIndex {
 public:
  // Scans the text (borrowed) for names of at most max_name characters
  // within one line.
  MarkerIndex(const Str* text, const char* prefix, const char* suffix, int32_t max_name);

  // The offset of the first occurrence for the name, -1 when absent.
  int32_t Offset(std::string_view name) const;
  // CountLines of the text before that occurrence (0 when absent).
  int32_t LinesBefore(std::string_view name) const;

 private:
  struct Found {
    int32_t offset;
    int32_t lines;
  };
  const Found* Lookup(std::string_view name) const;

  std::unordered_map<std::string, Found> first_;
};

}  // namespace mox
