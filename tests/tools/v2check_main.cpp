// The command: v2check [--funct NAME]... FILE [SECOND]. Checks FILE, and
// with SECOND that both compiles are the same bytes; prints one fault per
// line. Exit status 0 without faults, 1 with faults, 2 for a usage error or
// a file that cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/v2check.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  mox::v2check::Options options;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    if (arg == "--funct" && k + 1 < argc) {
      options.library_functions.emplace_back(argv[++k]);
    } else if (!arg.starts_with("--")) {
      files.push_back(arg);
    } else {
      files.clear();
      break;
    }
  }
  if (files.empty() || files.size() > 2) {
    std::cerr << "usage: v2check [--funct NAME]... FILE [SECOND]\n";
    return 2;
  }
  std::vector<std::string> texts(files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    if (!ReadFile(files[k], texts[k])) {
      std::cerr << "v2check: cannot read " << files[k] << "\n";
      return 2;
    }
  }
  std::vector<mox::v2check::Fault> faults = mox::v2check::Check(texts[0], options);
  if (texts.size() == 2) {
    std::vector<mox::v2check::Fault> more = mox::v2check::CompareCompiles(texts[0], texts[1]);
    faults.insert(faults.end(), more.begin(), more.end());
  }
  std::cout << mox::v2check::Describe(faults);
  return faults.empty() ? 0 : 1;
}
