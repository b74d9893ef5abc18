// The two 16 x 16 pixel buffers of the trash icons (empty and full), drawn
// once at start-up and copied into the corner of windows that show a trash.
// Their pixels start at data byte 24, rows from the bottom up.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

constexpr int32_t kIconBufferWords = 93;
constexpr int32_t kIconSide = 16;
constexpr int32_t kPixelOffset = 24;  // data bytes before the first pixel of a buffer

// Gives both buffers their permanent headers (93 data words, kind 1).
void InitIconBuffers();

IntArray* EmptyTrashIcon();
IntArray* FullTrashIcon();

}  // namespace mox
