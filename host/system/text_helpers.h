// Small text helpers of the answer script: comparisons that ignore ASCII
// case, as the program's own comparisons do, trimming and quoting.
#pragma once

#include <string>
#include <string_view>

namespace host {

bool SameIgnoringCase(std::string_view a, std::string_view b);
bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix);
std::string LowerAscii(std::string_view text);

// The text without blanks and TABs at either end.
std::string_view TrimBlanks(std::string_view text);

// The text in double quotes on one line: a quote and a backslash get a
// backslash before them, TAB, CR and LF are written \t, \r and \n, other
// control characters \xNN; bytes from 0x80 stay as they are.
std::string Quoted(std::string_view text);

}  // namespace host
