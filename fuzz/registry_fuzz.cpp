// The settings store read from any file. The input is the store's text: every
// line of the stored form must be found again by its key and name and
// format back to the same parts; a value written then must read back as it
// was, the other lines kept. The store lives in a private folder of the
// temporary file system.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/system/registry_format.h"
#include "host/system/registry_store.h"

namespace {

const std::string& StorePath() {
  static const std::string path = [] {
    std::string folder = "/dev/shm/moxc_fuzz_registry_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/registry.txt";
  }();
  return path;
}

// The lines as the store splits them: at LF, a CR before it dropped.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string& path = StorePath();
  host::SetRegistryFile(path);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  const std::vector<std::string> before = LinesOf(text);
  const std::string probe_key = "HKEY_CURRENT_USER\\Fuzz";
  const std::string probe_name = "probe";
  bool probe_there = false;
  for (const std::string& line : before) {
    auto parts = host::ParseRegistryLine(line);
    if (!parts) continue;
    FUZZ_CHECK(host::ReadRegistryValue(parts->key, parts->name).has_value());
    if (host::StorableKeyAndName(parts->key, parts->name)) {
      auto again = host::ParseRegistryLine(host::FormatRegistryLine(*parts));
      FUZZ_CHECK(again && again->key == parts->key && again->name == parts->name && again->value == parts->value);
    }
    if (host::SameRegistryText(parts->key, probe_key) && host::SameRegistryText(parts->name, probe_name)) {
      probe_there = true;
    }
  }
  FUZZ_CHECK(host::UnescapeRegistryValue(host::EscapeRegistryValue(text)) == text);
  FUZZ_CHECK(host::WriteRegistryValue(probe_key, probe_name, text));
  auto read_back = host::ReadRegistryValue(probe_key, probe_name);
  FUZZ_CHECK(read_back && *read_back == text);
  const std::vector<std::string> after = LinesOf(ReadAll(path));
  FUZZ_CHECK(after.size() == before.size() + (probe_there ? 0 : 1));
  FuzzLeakCheck();
  return 0;
}
