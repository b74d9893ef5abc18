// Byte-run comparison without regard to case.
#include "runtime/text/compare_bytes.h"

#include "runtime/text/str_bytes.h"

namespace mox {

int32_t CompareBytesNoCase(Ref<IntArray> array, int32_t p1, int32_t p2) {
  BufferArg buf(std::move(array));
  IntArray* a = buf.get();
  if (a == nullptr) return 0;
  // The bytes from data word 1 on.
  int64_t room = 4 * (static_cast<int64_t>(a->Size()) - 1);
  if (p1 < 0 || p2 < 0 || p1 >= room || p2 >= room) return 0;
  const uint8_t* base = a->Bytes() + 4;
  return RunGreaterNoCase(base + p1, room - p1, base + p2, room - p2, 0);
}

}  // namespace mox
