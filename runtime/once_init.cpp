/*
 * Turns object tracking off once, even when several threads call together.
 */
#include "runtime/once_init.h"

#include <mutex>

#include "runtime/object_tracking.h"

namespace mox {

void OnceInit() {
  static std::once_flag once;
  std::call_once(once, [] { SetTrackingControlWord(-1); });
}

}  // namespace mox
