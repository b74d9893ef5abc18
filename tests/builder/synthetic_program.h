// Generated programs in the exact marker shape, made by the tests: a header
// line, the call-tree listing, the scanner package, the main package with
// its prototypes, its procedures (each exactly its given size) and filler
// up to the main part's size, and the final ".".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mox::testing {

struct SyntheticProc {
  std::string name;
  int32_t size = 100;  // characters from the line feed before "boolean" through "}~nt<name>\n"
  std::vector<std::string> callees;
};

struct SyntheticProgram {
  std::vector<SyntheticProc> procs;  // in prototype order
  // Characters of the main part (from the line feed before the main header
  // to the end); 0: just what the procedures need.
  int32_t main_size = 0;
  std::string head = "program \"Test\"\n";
  std::string scanner = "ScannXXX";   // the scanner package's name as written
  bool listing = true;                // write the call-tree listing
  bool listing_after_main = false;    // put the listing at the end
  bool scanner_before_listing = false;
  int32_t listing_padding = 0;        // extra characters in a comment line of the listing
};

// Filler text of n characters: lines of 'x' without any marker.
inline std::string Filler(int32_t n) {
  std::string text;
  text.reserve(static_cast<size_t>(n));
  while (static_cast<int32_t>(text.size()) < n) text += (text.size() % 80 == 79) ? '\n' : 'x';
  return text;
}

inline std::string ProcText(const SyntheticProc& p) {
  std::string open = "\nboolean " + p.name + "_err() {\n";
  std::string close = "}~nt" + p.name + "\n";
  int32_t fill = p.size - static_cast<int32_t>(open.size() + close.size());
  return open + Filler(fill < 0 ? 0 : fill) + close;
}

inline std::string CallTreeLine(const SyntheticProc& p) {
  std::string line = "//@ " + p.name + " ";
  for (const std::string& c : p.callees) line += "," + c;
  return line;
}

inline std::string BuildProgram(const SyntheticProgram& prog) {
  std::string listing;
  for (const SyntheticProc& p : prog.procs) listing += "\n" + CallTreeLine(p);
  if (prog.listing_padding > 0) listing += "\n//" + Filler(prog.listing_padding);
  std::string scanner = "\npackage " + prog.scanner + "; import MoxLib;\nclass GoToken {}\n. ~" + prog.scanner;
  std::string main = "\npackage Test; import ScannXXX; import MoxLib;\n";
  int32_t number = 0;
  for (const SyntheticProc& p : prog.procs) {
    main += "/**" + std::to_string(++number) + "**/ boolean nt" + p.name + "(int x);\n";
  }
  main += "void Errors() { BeginErrorLine(); switch (x) {} }\n";
  for (const SyntheticProc& p : prog.procs) main += ProcText(p);
  int32_t rest = prog.main_size - static_cast<int32_t>(main.size()) - 2;
  main += "\nvoid Main() {\n" + Filler(rest > 16 ? rest - 16 : 0) + "}";
  std::string text = prog.head;
  if (prog.scanner_before_listing) text += scanner;
  if (prog.listing && !prog.listing_after_main) text += listing;
  if (!prog.scanner_before_listing) text += scanner;
  text += main;
  if (prog.listing && prog.listing_after_main) text += listing;
  return text + "\n.";
}

// A whole generated program as code generation writes it: the header (its
// name line 60 blanks and the quoted name), the call-tree listing, the
// scanner package, the parser package's head, the prototypes newest
// first, the function pairs oldest first (each exactly its size when that
// is large enough), and the closing ".".
inline std::string BuildGeneratedProgram(const std::string& name, const std::vector<SyntheticProc>& procs) {
  std::string text = "/* " + name + ".v2 (comp'd by MOX2V2m14 on 20261227) */  package \"\";\n" +
                     std::string(60, ' ') + "\"" + name + "\"\nimport System; import TreesLib; import MoxLib;\n" +
                     " import ScannXXX; import " + name + ";\n\nclass theMOX extends _Moxgem_ {boolean MOXmain() {return nt" +
                     name + "();}};\n\nvoid main() {\n RunMe = new theMOX; Gitoken = new GoToken;\n DoMOXmain(9);}~main\n.\n";
  for (const SyntheticProc& p : procs) text += "\n" + CallTreeLine(p);
  text += "\n\npackage ScannXXX; import MoxLib;\nclass GoToken {}\n.\n\npackage " + name +
          "; import ScannXXX; import MoxLib;\n\n";
  for (size_t i = procs.size(); i > 0; --i) {
    text += "/**" + std::to_string(procs.size() - i + 1) + "**/ boolean nt" + procs[i - 1].name + "(int a);\n";
  }
  for (const SyntheticProc& p : procs) {
    std::string open = "\nboolean " + p.name + "_err(int k) {\n BeginErrorLine(); switch (k) {}\n}\nboolean nt" + p.name +
                       "(int a) {\n";
    std::string close = "}~nt" + p.name + "\n";
    int32_t fill = p.size - static_cast<int32_t>(open.size() + close.size());
    text += open + Filler(fill < 0 ? 0 : fill) + close;
  }
  return text + ".\n";
}

}  // namespace mox::testing
