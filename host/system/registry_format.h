// The line form of the settings store (host/system/registry_store.h):
//   KEY\NAME=VALUE
// KEY is the key path with its hive, parts separated by single backslashes;
// NAME is the value's name. Neither holds CR, LF or "=", and the name holds
// no backslash, so the first "=" ends the name and the last backslash
// before it ends the key. VALUE is escaped: "\\" for a backslash, "\r" for
// CR, "\n" for LF, "\0" for NUL; any other backslash pair is read as it is.
#pragma once

#include <optional>
#include <string>

namespace host {

struct RegistryLine {
  std::string key;
  std::string name;
  std::string value;  // unescaped
};

// Whether the key and name can be stored in a line.
bool StorableKeyAndName(const std::string& key, const std::string& name);

std::string EscapeRegistryValue(const std::string& value);
std::string UnescapeRegistryValue(const std::string& text);

// The line for a value (key and name must be storable), without a line end.
std::string FormatRegistryLine(const RegistryLine& line);

// The parts of a stored line (without its line end); nullopt for a line of
// another form, which the store keeps as it is.
std::optional<RegistryLine> ParseRegistryLine(const std::string& text);

// Key texts and names compare without regard to ASCII case.
bool SameRegistryText(const std::string& a, const std::string& b);

}  // namespace host
