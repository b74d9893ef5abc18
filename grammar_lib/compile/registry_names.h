// The registry key of every value the grammar library keeps: "\MoxC\MoxC"
// (the leading backslash puts it in the machine-wide branch).
#pragma once

namespace mox {

inline constexpr char kMoxKey[] = "\\MoxC\\MoxC";

}  // namespace mox
