// The one-pass index of the first occurrence of each name's marker.
#include "builder/marker_scan.h"

#include <algorithm>
#include <cstring>

#include "grammar_lib/compile/abort_guard.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Polls once per this many occurrences.
constexpr int32_t kPollEvery = 4096;

}  // namespace

// Indexes names in ascending text order, so the first entry for a key is its first occurrence.
// Keys are copies, so the index does not refer to the text afterwards.
MarkerIndex::MarkerIndex(const Str* text, const char* prefix, const char* suffix, int32_t max_name) {
  int32_t len = StrLength(text);
  if (len == 0) return;
  const char* chars = text->Chars();
  auto plen = static_cast<int32_t>(std::strlen(prefix));
  auto slen = static_cast<int32_t>(std::strlen(suffix));
  int32_t lines = 0;    // line feeds before `counted`
  int32_t counted = 0;
  int32_t seen = 0;
  std::string_view all(chars, static_cast<size_t>(len));
  std::string_view tail_marker(suffix, static_cast<size_t>(slen));
  for (int32_t from = 0; from <= len - plen;) {
    size_t at = all.find(std::string_view(prefix, static_cast<size_t>(plen)), static_cast<size_t>(from));
    if (at == std::string_view::npos) break;
    auto o = static_cast<int32_t>(at);
    // Moving on by one character, not by the prefix length, also finds overlapping prefixes.
    from = o + 1;
    if (++seen % kPollEvery == 0) CalledOften();
    int32_t name_at = o + plen;
    // Tries each name length and does not stop at the first suffix: with prefix "P" and suffix
    // "(", the text "Pa(b(" yields both "a" and "a(b".
    for (int32_t k = 0; k <= max_name && name_at + k <= len; ++k) {
      const char* tail = chars + name_at + k;
      if (all.substr(static_cast<size_t>(name_at + k)).starts_with(tail_marker)) {
        std::string key(chars + name_at, static_cast<size_t>(k));
        if (first_.find(key) == first_.end()) {
          // Counts only the stretch since the last new entry, so no part of the text is counted
          // twice.
          lines += static_cast<int32_t>(std::count(chars + counted, chars + o, '\n'));
          counted = o;
          // An unfinished line counts as one: a marker after "a\n" has 1 line before it, after
          // "a\nb" it has 2.
          int32_t before = o == 0 ? 0 : lines + (chars[o - 1] != '\n' ? 1 : 0);
          first_.emplace(std::move(key), Found{o, before});
        }
      }
      if (name_at + k == len || *tail == '\n') break;
    }
  }
}

const MarkerIndex::Found* MarkerIndex::Lookup(std::string_view name) const {
  auto it = first_.find(std::string(name));
  return it == first_.end() ? nullptr : &it->second;
}

int32_t MarkerIndex::Offset(std::string_view name) const {
  const Found* f = Lookup(name);
  return f == nullptr ? -1 : f->offset;
}

int32_t MarkerIndex::LinesBefore(std::string_view name) const {
  const Found* f = Lookup(name);
  // A marker at offset 0 also gives 0; Offset tells the two cases apart.
  return f == nullptr ? 0 : f->lines;
}

}  // namespace mox
