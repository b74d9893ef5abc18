// The splitter's promise, checked from outside: every function of the
// generated program stands exactly once, byte for byte, in the segmented
// program, and no segment calls into a later one (which it does not import).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mox::v2check {

// A file's bytes as the splitter splits them: read as a text file (CR LF
// and a lone CR become LF, NUL bytes are dropped), then its last "." at an
// offset of 1 or more (the end mark) deleted.
std::string AsSplit(std::string_view file);

// The functions of the main part: from "boolean " name "_err(" at a line's
// start through the first "}~nt" name and line end after it. `program` is the file as
// the compile writes it (LF line ends), from its main package's header on.
struct ProgramFunction {
  std::string name;
  std::string_view text;
};
std::vector<ProgramFunction> MainFunctions(std::string_view program);

// One line per broken promise, empty when the split kept it: each function
// text stands in the output as often as in the program (once, for a
// generated program), no other text of its name does, and no function of a
// segment calls one of a later segment. The segmented program may have CR
// LF line ends; a function found in no package (a text left unsplit) is
// where the main package is.
std::vector<std::string> SplitFaults(std::string_view program, std::string_view segmented);

}  // namespace mox::v2check
