// Slices, words and bytes of int arrays.
#include "runtime/text/word_arrays.h"

#include <cstring>

namespace mox {
namespace {

bool HasByte(const IntArray* array, int32_t offset) {
  // The byte size is computed in 64 bits, because four times a large word count would not fit an
  // int.
  return array != nullptr && offset >= 0 && offset < 4 * static_cast<int64_t>(array->Size());
}

}  // namespace

Ref<IntArray> PartOfArray(Ref<IntArray> array, int32_t start, int32_t count) {
  if (!array || start < 0 || start >= array->Size()) return nullptr;
  int32_t rest = array->Size() - start;
  // With 10 words and start 7, rest is 3, so a count of 5 becomes 3. As start lies inside the
  // array, count ends up at least 1.
  if (count <= 0 || count > rest) count = rest;
  auto* part = static_cast<IntArray*>(NewObj(count, kKindWords, 0));
  if (part == nullptr) return nullptr;
  std::memcpy(part->Data(), array->Data() + start, 4 * static_cast<size_t>(count));
  return Ref<IntArray>::Adopt(part);
}

int32_t AryWordAt(const IntArray* array, int32_t index) {
  if (array == nullptr || index < 0 || index >= array->Size()) return 0;
  return array->Data()[index];
}

int32_t AryByte(const IntArray* array, int32_t offset) {
  // Read as unsigned, so bytes from 0x80 on come back as 128 to 255, not negative.
  return HasByte(array, offset) ? reinterpret_cast<const uint8_t*>(array->Data())[offset] : 0;
}

void SetAryByte(IntArray* array, int32_t offset, int32_t value) {
  // The cast keeps the low byte: 0x141 stores 0x41.
  if (HasByte(array, offset)) array->Bytes()[offset] = static_cast<uint8_t>(value);
}

}  // namespace mox
