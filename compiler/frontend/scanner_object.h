// The scanner object of the compiler (class _GoToken_, code 67, base
// __Getoken__): the compile driver starts the scanner through slot 2, the
// library's scanner start resets it through slot 3 and MatchToken reads the
// next token through slot 4. It has the two data words of the base object
// only. main puts one into the library's Gitoken.
#pragma once

#include <cstdint>

#include "grammar_lib/compile/library_classes.h"
#include "runtime/objects/class_registry.h"

namespace mox {

constexpr int32_t kGoTokenCode = 67;
extern const ClassBlock kGoTokenBlock;

class _GoToken_ : public __Getoken__ {
 public:
  _GoToken_();  // InitGoToken: the base's constructor, then code 67, two words
  int32_t InitScan() override;  // slot 2: InitzScanner
  void ReInit() override;       // slot 3: state 0, lookahead NUL; badChar, the token and the input stay
  void GoGetIt() override;      // slot 4: Getoken under the checkpoint "GoGetIt"
};

// The factory (null when memory runs out) and the typed deleter.
inline _GoToken_* NewGoToken() { return NewClassObj<_GoToken_>(); }
inline constexpr ClassReg::Deleter DelGoToken = &TypedDeleter<_GoToken_>;

}  // namespace mox
