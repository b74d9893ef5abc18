// moxscan: runs the scanner of a generated program (MOXout.txt) on a text
// and prints its tokens, one a line: the line, the code, the name, the text.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/scanner_package.h"
#include "tools/scanner_run.h"

namespace {

// Binary mode keeps the bytes as they are in the file. An empty file counts as read and gives an
// empty text, since copying nothing fails only the string stream and not in.
bool ReadWhole(const char* path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return !in.bad();
}

std::string Name(const moxscan::ScannerPackage& p, int32_t code) {
  auto found = p.names.find(code);
  return found == p.names.end() ? "(unnamed)" : found->second;
}

}  // namespace

// Exits with 0 when the tokens reach the end of the input, with 1 when the package cannot be
// parsed or the scan stops earlier, and with 2 for a wrong argument count or an unreadable file.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: moxscan MOXout.txt INPUT\n");
    return 2;
  }
  std::string program, input, error;
  if (!ReadWhole(argv[1], &program)) {
    std::fprintf(stderr, "moxscan: %s: cannot be read\n", argv[1]);
    return 2;
  }
  if (!ReadWhole(argv[2], &input)) {
    std::fprintf(stderr, "moxscan: %s: cannot be read\n", argv[2]);
    return 2;
  }
  moxscan::ScannerPackage package = moxscan::ReadScannerPackage(program, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "moxscan: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // At the cap of 1000000 tokens the scan returns with at_end still false, so the exit code is
  // then 1.
  moxscan::ScanResult result = moxscan::RunScanner(package, input, 1000000);
  for (const moxscan::ScannedToken& t : result.tokens) {
    if (t.code == -1) {
      if (result.at_end) {
        std::printf("%d: -1 end of input\n", t.line);
      } else {
        std::printf("%d: -1 no token takes the character %d\n", t.line, result.stop_char);
      }
      continue;
    }
    // A reserved word is listed under its own code and the rule's code follows in brackets: rule 5
    // with reserved word 40 prints 40 first.
    std::string name = t.reserved != 0 ? Name(package, t.reserved) : Name(package, t.code);
    std::printf("%d: %d %s \"%s\"%s\n", t.line, t.reserved != 0 ? t.reserved : t.code, name.c_str(), t.text.c_str(),
                t.reserved != 0 ? (" (reserved word; " + Name(package, t.code) + " " + std::to_string(t.code) + ")").c_str()
                                : "");
  }
  return result.at_end ? 0 : 1;
}
