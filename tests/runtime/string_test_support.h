// Helpers of the string tests: making strings from literals, reading them
// back, and keeping a string to count what a routine does with its reference.
#pragma once

#include <string>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox::testing {

inline Ref<Str> S(const char* text) { return MakeStr(text, 0, 0); }
inline Ref<Str> S(const std::string& text) { return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0); }

// The characters of a string ("" for null), embedded NULs included.
inline std::string Text(const Str* s) { return s == nullptr ? std::string() : std::string(s->Chars(), s->Length()); }
inline std::string Text(const Ref<Str>& s) { return Text(s.get()); }

// A string the test keeps: Give() hands a routine one more reference, Count()
// shows how many are left afterwards.
class Kept {
 public:
  explicit Kept(const char* text) : ref_(S(text)) {}
  Ref<Str> Give() const { return ref_.Share(); }
  int32_t Count() const { return RefCount(ref_.get()); }
  Str* get() const { return ref_.get(); }

 private:
  Ref<Str> ref_;
};

}  // namespace mox::testing
