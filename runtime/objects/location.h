// Location numbers: source module << 16 | source line. They travel with every
// allocation, release and checkpoint and are read only by diagnostics.
#pragma once

#include <cstdint>

namespace mox {

using Location = int32_t;

constexpr Location kNoLocation = 0;

// Module numbers of the program's source groups (printed as 1..9, A..F).
enum Module : int32_t {
  kModRuntime = 1,
  kModFramework = 2,
  kModWindows = 3,
  kModGrammarLib = 4,
  kModCompiler = 7,
  kModBuilder = 9,
};

constexpr Location MakeLocation(int32_t module, int32_t line) { return module << 16 | (line & 0xFFFF); }

}  // namespace mox

// The location of the statement that uses it, in a file that defines kThisModule.
#define MOX_HERE (::mox::MakeLocation(kThisModule, __LINE__))
