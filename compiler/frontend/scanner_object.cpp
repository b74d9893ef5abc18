/*
 * Registers the compiler's scanner class and forwards its virtual calls to the scanner functions,
 * so the object holds no scanning logic itself; only the reset works on state directly, zeroing
 * CurrentState and ScanNextCh.
 */
#include "compiler/frontend/scanner_object.h"

#include "compiler/frontend/scanner.h"
#include "compiler/frontend/token_matchers.h"
#include "runtime/trace/checkpoints.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModCompiler;

ClassRegistration<_GoToken_> RegGoToken;

}  // namespace

constinit const ClassBlock kGoTokenBlock{&kGetokenBlock};

_GoToken_::_GoToken_() { BecomeClass(2, kGoTokenCode, &kGoTokenBlock); }

int32_t _GoToken_::InitScan() { return InitzScanner() ? 1 : 0; }

void _GoToken_::ReInit() {
  CurrentState = 0;
  ScanNextCh = 0;
}

void _GoToken_::GoGetIt() {
  Checkpoints cp("GoGetIt", MOX_HERE);
  Getoken();
}

}  // namespace mox
