// The line form of the settings store.
#include "host/system/registry_format.h"

namespace host {

// Turns one setting into a single line of text and back. FormatRegistryLine escapes only the
// value, while ParseRegistryLine splits the line, unescapes the value and applies
// StorableKeyAndName to the other two parts. Formatting makes no such check, so a caller must make
// it first, or the line may split elsewhere when read.
bool StorableKeyAndName(const std::string& key, const std::string& name) {
  // The explicit lengths keep the NUL in each set; a plain literal would end before it.
  if (key.empty() || key.find_first_of(std::string("\r\n=\0", 4)) != std::string::npos) return false;
  return name.find_first_of(std::string("\r\n=\\\0", 5)) == std::string::npos;
}

std::string EscapeRegistryValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeRegistryValue(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A lone backslash at the end has no partner and stays.
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    switch (next) {
      case '\\':
        out += '\\';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case '0':
        out += '\0';
        break;
      default:  // not an escape of ours: both characters stand
        out += c;
        out += next;
    }
    // Skips the partner too, so an escaped backslash followed by "n" does not turn into a line
    // feed.
    ++i;
  }
  return out;
}

std::string FormatRegistryLine(const RegistryLine& line) {
  return line.key + "\\" + line.name + "=" + EscapeRegistryValue(line.value);
}

std::optional<RegistryLine> ParseRegistryLine(const std::string& text) {
  size_t equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  // Searching back from "=" ignores backslashes in the value: "A\B\c=x\y" gives key "A\B" and name
  // "c".
  size_t slash = text.rfind('\\', equals);
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  RegistryLine line{text.substr(0, slash), text.substr(slash + 1, equals - slash - 1),
                    UnescapeRegistryValue(text.substr(equals + 1))};
  if (!StorableKeyAndName(line.key, line.name)) return std::nullopt;
  return line;
}

bool SameRegistryText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    // Only A to Z are folded, whatever the locale; other bytes must match exactly.
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace host
