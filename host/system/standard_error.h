// Writing to standard error in one piece, so that lines of several threads
// do not mix.
#pragma once

#include <string_view>

namespace host {

void WriteStandardError(std::string_view text);

}  // namespace host
