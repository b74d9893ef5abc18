// The current folder and the program's own path as strings.
#include "runtime/processes/process_paths.h"

#include <string>

#include "host/system/paths.h"

namespace mox {
namespace {

constexpr size_t kLongestModulePath = 2221;

Ref<Str> StrOf(const std::string& text) { return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0); }

}  // namespace

Ref<Str> CurrentDir() { return StrOf(host::CurrentFolder()); }

Ref<Str> ModulePath() {
  std::string path = host::ProgramPath();
  if (path.size() > kLongestModulePath) return nullptr;
  return StrOf(path);
}

}  // namespace mox
