// Strings and word arrays used as byte buffers: the array's data bytes, from
// data word 0 on. A routine that takes a word array as a byte buffer drops one
// count of it: the count byte goes down when it is positive and the array is
// not permanent, and the array is never freed. A caller that keeps the array
// therefore hands in a share of its reference.
#pragma once

#include <cstdint>
#include <utility>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Drops one count of a word array taken as a byte buffer (never frees it).
void DropBufCount(Ref<IntArray> array);

// The array a byte-buffer routine was handed: its count is dropped when the
// routine returns, whatever path it takes.
class BufferArg {
 public:
  explicit BufferArg(Ref<IntArray> array) : array_(std::move(array)) {}
  ~BufferArg() { DropBufCount(std::move(array_)); }
  BufferArg(const BufferArg&) = delete;
  BufferArg& operator=(const BufferArg&) = delete;
  IntArray* get() const { return array_.get(); }

 private:
  Ref<IntArray> array_;
};

// The array's bytes up to the first NUL as a new string (BytesToStr(0, 0, .)).
Ref<Str> StrFromWords(Ref<IntArray> array);

// A new string from the array's bytes at offset (negative counts as 0): len >
// 0 up to the first NUL, at most len bytes; len 0 up to the first NUL; len < 0
// min(remaining, -len) NUL bytes. Null when the array is null or nothing is
// left.
Ref<Str> BytesToStr(int32_t offset, int32_t len, Ref<IntArray> array);

// Copies s into the array's bytes at offset when offset >= 0 and room remains
// (the bytes after offset, at most len when len > 0): exactly room bytes when
// s fills it, else the characters and a NUL, and with len non-zero the rest of
// the room cleared to NUL.
void StrToBytes(Ref<Str> s, int32_t offset, int32_t len, Ref<IntArray> array);

// from >= 0: the array offset of the first case-blind occurrence of s at or
// after from (within len bytes when len > 0), or -1. from < 0: minus the
// absolute CompareNoCase of s with the bytes at -from (at most len when len >
// 0), so 0 means equal. -1 when s or the array is null or no room remains.
int32_t FindInBytes(Ref<Str> s, int32_t from, int32_t len, Ref<IntArray> array);

}  // namespace mox
