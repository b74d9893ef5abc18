#include "runtime/platform/registry_values.h"

#include <optional>

#include "host/registry_store.h"
#include "runtime/text_splice.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

std::string Text(const Str* s) { return s == nullptr ? std::string() : std::string(s->Chars(), s->Length()); }

Ref<Str> Literal(const char* text) { return MakeStr(text, 0, static_cast<uint32_t>(MOX_HERE)); }

}  // namespace

std::string RegKeyPath(const Str* key) {
  std::string text = Text(key);
  if (!text.empty() && text[0] == '\\') return "HKEY_LOCAL_MACHINE\\SOFTWARE" + text;
  return "HKEY_CURRENT_USER\\" + text;
}

Ref<Str> GetReg(Ref<Str> key, Ref<Str> name) {
  if (!key || !name) return nullptr;
  std::string path = RegKeyPath(key.get());
  std::optional<std::string> stored = host::ReadRegistryValue(path, Text(name.get()));
  Ref<Str> value;
  if (stored) {
    // The value ends at its first NUL; an empty value is no value.
    std::string text = stored->substr(0, stored->find('\0'));
    value = MakeStr(text.data(), static_cast<int32_t>(text.size()), static_cast<uint32_t>(MOX_HERE));
  }
  if (!value) return nullptr;
  return ReplacAll(nullptr, Literal("\r"), std::move(value));
}

void SaveReg(Ref<Str> value, Ref<Str> key, Ref<Str> name) {
  if (!key || !name) return;
  std::string path = RegKeyPath(key.get());
  Ref<Str> stored = ReplacAll(Literal("\r\n"), Literal("\n"), std::move(value));
  host::WriteRegistryValue(path, Text(name.get()), Text(stored.get()));
}

}  // namespace mox
