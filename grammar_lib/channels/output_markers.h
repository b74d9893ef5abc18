// The fixed marker texts of the generated program. Code generation writes
// them; the splitter (builder/) and the program checker read them to find
// the main package, the call-tree listing, the prototypes and every
// nonterminal procedure. Searches for them ignore ASCII letter case.
#pragma once

namespace mox::markers {

// The line end that starts each line of the call-tree listing.
inline constexpr char kCallTreeLine[] = "\n//@ ";
// A call-tree line as read on its own.
inline constexpr char kCallTreeStart[] = "//@ ";
// The scanner package's name before the back end is known.
inline constexpr char kScannerPlaceholder[] = "ScannXXX";
// The scanner package's names by back end 1..4: "Scann" + word n.
inline constexpr char kScannerPrefix[] = "Scann";
inline constexpr char kBackEndWords[] = "MOX V68 V2C V86";
// Lies on the main package's header line.
inline constexpr char kMainHeader[] = "; import ScannXXX; import MoxLib;\n";
// The import of the scanner package in the main header.
inline constexpr char kScannerImport[] = " import ScannXXX; ";
// The line end that starts a package's header line.
inline constexpr char kPackageLine[] = "\npackage ";
// The prototype region opens at the first "/**" and ends before the first
// "BeginErrorLine(); switch".
inline constexpr char kPrototypeOpen[] = "/**";
inline constexpr char kPrototypeEnd[] = "BeginErrorLine(); switch";
// A prototype line: "/**" number "**/ boolean nt" name "(...);".
inline constexpr char kPrototypeHead[] = "**/ boolean nt";
// A procedure's text runs from "\nboolean " name "_err(" (its error
// companion comes first) through "}~nt" name "\n".
inline constexpr char kProcStart[] = "\nboolean ";
inline constexpr char kProcStartTail[] = "_err(";
inline constexpr char kProcEnd[] = "}~nt";
// The name line of the program: eight blanks and a double quote.
inline constexpr char kNameLine[] = "        \"";

}  // namespace mox::markers
