// The progress dialog as the window procedure draws its bar.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

// The filled width of the dialog's bar drawn n pixels wide. Until the
// progress dialog is built no window has a bar: 0.
int32_t ProgBarScale(WindInfo* window, int32_t n);

}  // namespace mox
