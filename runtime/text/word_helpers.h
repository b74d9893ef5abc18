// Small helpers through which generated code reaches words, bytes, object
// lengths and packed points instead of touching headers itself. Null lengths
// are 0; points are packed vertical-high: v << 16 | (h & 0xFFFF).
#pragma once

#include <cstdint>

#include "host/display/geometry.h"
#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/strings.h"

namespace mox {

inline int32_t* StoreInt(int32_t* address, int32_t value) {
  *address = value;
  return address;
}
inline ObjectHeader* GetRef(ObjectHeader* const* address) { return *address; }
inline int32_t ByteAt(const void* address) { return *static_cast<const uint8_t*>(address); }
inline int32_t ShortOf(int32_t x) { return static_cast<int16_t>(x & 0xFFFF); }
inline int32_t LoByte(int32_t x) { return x & 0xFF; }
inline int32_t CharOf(int32_t x) { return x & 0xFF; }
inline int32_t BoolOf(int32_t x) { return x != 0 ? 1 : 0; }
inline int32_t EqualInts(int32_t a, int32_t b) { return a == b ? 1 : 0; }
inline int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t MaxInt(int32_t a, int32_t b) { return a > b ? a : b; }
// The most negative int has no positive counterpart: it stays as it is.
inline int32_t AbsInt(int32_t x) { return x < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(x)) : x; }
inline void SwapInts(int32_t* a, int32_t* b) {
  int32_t t = *a;
  *a = *b;
  *b = t;
}
inline int32_t Zero2(int32_t, int32_t) { return 0; }
inline int32_t Identity(int32_t x) { return x; }

// Number of data words; 0 for null.
inline int32_t AryLength(const ObjectHeader* obj) { return IsNullRef(obj) ? 0 : static_cast<int32_t>(obj->nwords); }
// Data word 0 (a string's length); 0 for null.
inline int32_t StrLength(const WordsObject* obj) { return IsNullRef(obj) ? 0 : obj->Data()[0]; }
inline int32_t FirstDataWord(const WordsObject* obj) { return obj->Data()[0]; }
// The address of data word 1 (a string's characters); a static empty text for null.
const char* StrChars(const WordsObject* obj);

// A new one-character string of the low byte of c (a NUL byte gives a
// one-byte string holding NUL).
Ref<Str> CharStr(uint32_t mark, int32_t c);
inline Ref<Str> NewStrC(uint32_t mark, const char* text) { return MakeStr(text, 0, mark); }
// The string's first four characters as a code, blank-padded; consumes s.
inline int32_t CodeOfStr(Ref<Str> s) { return StrToCode(std::move(s)); }
inline int32_t CompareMappedW(const char* a, const char* b, const uint8_t* table) { return CompareMapped(a, b, table); }

inline void MoveBytes(const void* src, void* dst, int32_t len) { CopyBytes(src, dst, len); }
inline void CopyWords(const void* src, void* dst, int32_t n) { CopyBytes(src, dst, int64_t{4} * n); }
inline void Copy4(const void* src, void* dst) { CopyBytes(src, dst, 4); }
inline void SetWords(int32_t value, WordsObject* obj, int32_t n) { FillWords(value, obj, n); }
inline void ClearWords(WordsObject* obj, int32_t n) { FillWords(0, obj, n); }

inline int32_t PtV(int32_t p) { return p >> 16; }
inline int32_t PtH(int32_t p) { return ShortOf(p); }
inline int32_t PackPt(int32_t v, int32_t h) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) << 16 | (static_cast<uint32_t>(h) & 0xFFFF));
}
// Half by half: the low half wraps without carrying into the high half.
inline int32_t AddPt(int32_t a, int32_t b) { return PackPt(PtV(a) + PtV(b), PtH(a) + PtH(b)); }
inline int32_t NegPt(int32_t p) { return PackPt(-PtV(p), -PtH(p)); }

// The shared native point (GUI thread only): filled from a packed point, and
// packed back.
host::Point* UnpackPt(int32_t p);
int32_t RepackPt();

// The system's default beep.
void Beep();

}  // namespace mox
