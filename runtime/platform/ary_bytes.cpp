/*
 * Stores single bytes in a word array in place, dropping any position outside its data.
 */
#include "runtime/platform/ary_bytes.h"

#include "runtime/text/str_bytes.h"

namespace mox {

void PutAryByte(Ref<IntArray> array, int32_t position, int32_t value) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (a == nullptr) return;
  // The size is widened to 64 bits before multiplying, so it cannot overflow; 3 words accept
  // positions 0 to 11.
  if (position >= 0 && static_cast<int64_t>(position) < 4 * static_cast<int64_t>(a->Size())) {
    a->Bytes()[position] = static_cast<uint8_t>(value);
  }
}

}  // namespace mox
