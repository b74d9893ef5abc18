// The current package number, shared by the splitter, the binary-library
// export and the library copies, which never run at the same time.
#pragma once

#include <cstdint>

namespace mox {

inline int32_t PkgN = 0;

}  // namespace mox
