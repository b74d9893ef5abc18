// The alerts the grammar library shows (runtime/hooks/alert_hook.h): kinds are
// four-character codes; a buttons word names the buttons in 3-bit fields at
// bits 8-10, 4-6 and 0-2, the last naming the default (1 OK, 2 Cancel).
#pragma once

#include <cstdint>

#include "runtime/objects/int32.h"

namespace mox {

constexpr int32_t kQuestionAlert = FourCC("Qstn");
constexpr int32_t kStopAlert = FourCC("Stop");
// OK and Cancel, OK the default.
constexpr int32_t kOkCancelButtons = 0x21;
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerCancel = 2;

}  // namespace mox
