// A small program for the registry tests: one run of it saves or reads
// values through SaveReg and GetReg, so values can be followed from one run
// of a program to the next and written by two programs at once.
//   registry_tool STORE save KEY NAME VALUE
//   registry_tool STORE get KEY NAME          prints the value, or "(null)"
//   registry_tool STORE many KEY PREFIX N     saves PREFIX0 .. PREFIX<N-1>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/system/registry_store.h"
#include "runtime/platform/registry_values.h"

namespace {

mox::Ref<mox::Str> S(const std::string& text) {
  return mox::MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  host::SetRegistryFile(argv[1]);
  std::string op = argv[2];
  if (op == "save" && argc == 6) {
    mox::SaveReg(S(argv[5]), S(argv[3]), S(argv[4]));
    return 0;
  }
  if (op == "get") {
    mox::Ref<mox::Str> value = mox::GetReg(S(argv[3]), S(argv[4]));
    std::string text = value ? std::string(value->Chars(), value->Length()) : "(null)";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (op == "many" && argc == 6) {
    int n = std::atoi(argv[5]);
    for (int i = 0; i < n; ++i) {
      std::string name = std::string(argv[4]) + std::to_string(i);
      mox::SaveReg(S("value of " + name), S(argv[3]), S(name));
    }
    return 0;
  }
  return 2;
}
