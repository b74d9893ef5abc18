// Run-time objects: the common three-word header, the object kinds, and the
// retain/release rules with permanence. See docs/architecture.md for the
// object model and the ownership conventions.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/objects/location.h"

namespace mox {

// Kinds (high half of header word 1).
enum : int32_t {
  kKindString = 0,
  kKindWords = 1,     // int arrays, byte buffers, pixel buffers, traces
  kKindStrArray = 2,  // every element a string reference or 0
  kKindObjArray = 3,  // every element an object reference or 0
  kKindBase = 4,      // base object and Throwable; 5 and up are class codes
};

// Origin marks.
constexpr uint32_t kMarkNone = 0xfeedc0de;       // plain object made without a location
constexpr uint32_t kMarkString = 0xdeadbeef;     // string made without a mark
constexpr uint32_t kMarkWideText = 0x16280ddb;   // string made from possibly 16-bit text
constexpr uint32_t kMarkStaticString = 0xffffffff;
constexpr uint32_t kMarkStaticArray = 0xbbbbbbbb;

// The header that precedes the data of every run-time object.
struct ObjectHeader {
  uint32_t origin;  // word 0: origin mark or location
  uint32_t word1;   // word 1: kind << 16 | flag byte << 8 | count byte
  uint32_t nwords;  // word 2: number of data words

  int32_t Kind() const { return static_cast<int16_t>(word1 >> 16); }
  uint32_t FlagByte() const { return (word1 >> 8) & 0xFF; }
  uint32_t CountByte() const { return word1 & 0xFF; }
  bool IsPermanent() const { return FlagByte() != 0; }
};
static_assert(sizeof(ObjectHeader) == 12);

// Any reference value below 32 is null, so small ints may travel in
// reference slots.
inline bool IsNullRef(const void* ref) { return reinterpret_cast<uintptr_t>(ref) < 32; }

// A reference slot holding a small int (below 32 it counts as null).
inline ObjectHeader* SmallRef(int32_t value) {
  return reinterpret_cast<ObjectHeader*>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
}

// Objects whose data are 32-bit words right after the header: strings, plain
// word objects, static arrays.
struct WordsObject : ObjectHeader {
  int32_t* Data() { return reinterpret_cast<int32_t*>(this + 1); }
  const int32_t* Data() const { return reinterpret_cast<const int32_t*>(this + 1); }
  // The whole block as raw words; raw word 0 is header word 0.
  uint32_t* Raw() { return reinterpret_cast<uint32_t*>(this); }
};

// Kind 1: an int array (also byte buffers and pixel buffers).
struct IntArray : WordsObject {
  int32_t Size() const { return static_cast<int32_t>(nwords); }
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(Data()); }
};

// Kind 0: a string. Data word 0 is the length, the characters follow,
// NUL-terminated and zero-padded. The empty string is null.
struct Str : WordsObject {
  int32_t Length() const { return Data()[0]; }
  char* Chars() { return reinterpret_cast<char*>(Data() + 1); }
  const char* Chars() const { return reinterpret_cast<const char*>(Data() + 1); }
};

// Kinds 2 and 3: arrays of references. The elements are pointers, so they
// start at the next 8-byte boundary after the header.
struct RefArray : ObjectHeader {
  uint32_t pad_;
  int32_t Size() const { return static_cast<int32_t>(nwords); }
  ObjectHeader** Slots() { return reinterpret_cast<ObjectHeader**>(this + 1); }
};
static_assert(sizeof(RefArray) == 16);

// Allocates an object of nwords zeroed data words and count 1; null when the
// allocation fails or nwords is negative. A mark of 0 becomes kMarkNone.
ObjectHeader* NewObj(int32_t nwords, int32_t kind, uint32_t mark);

// Makes caller-provided memory an object; see the definition for the rules.
// Returns |nwords|, or 0 for a null block or nwords 0.
int32_t InitObjHeader(ObjectHeader* block, int32_t nwords, int32_t keepkind);

// Called before every counted retain and release. It does nothing unless a
// diagnostic observer is installed (tests use one to see the release order);
// every thread reads the observer, so it is a relaxed atomic.
using DebugObserver = void (*)(const ObjectHeader* obj);
extern std::atomic<DebugObserver> debug_observer;
inline int32_t DebugHook(const ObjectHeader* obj) {
  if (DebugObserver observer = debug_observer.load(std::memory_order_relaxed)) observer(obj);
  return 0;
}

// Adds a reference (nothing for null and permanent objects). Returns obj.
inline ObjectHeader* RetainObj(ObjectHeader* obj) {
  if (IsNullRef(obj) || obj->IsPermanent()) return obj;
  DebugHook(obj);
  ++obj->word1;  // a count of 255 carries into the flag byte: permanent
  return obj;
}

// Drops one reference; frees kinds 0 to 3 at count 0. Returns obj (0 for null).
ObjectHeader* ReleaseObj(ObjectHeader* obj, Location location);

template <class T>
T* RetainObj(T* obj) {
  RetainObj(static_cast<ObjectHeader*>(obj));
  return obj;
}
template <class T>
T* ReleaseObj(T* obj, Location location) {
  return IsNullRef(obj) ? nullptr : (ReleaseObj(static_cast<ObjectHeader*>(obj), location), obj);
}

// Flag byte << 8 | count byte as a signed 16-bit value; 0 for null.
int32_t RefCount(const ObjectHeader* obj);

// An empty routine of three ignored arguments.
void NoOp(int32_t, int32_t, int32_t);

// n > 0: zeroes data words from .. from+n-1, those of the object only.
// n <= 0: zeroes (n & 0x7fffffff) raw words starting at raw word from+1,
// those inside the block only.
void ZeroWords(WordsObject* obj, int32_t from, int32_t n);

// n > 0: sets data words 0 .. n-1 to value, those of the object only.
// n <= 0: sets raw words
// 0 .. (n & 0xffffff)-1, those inside the block only. Stores one word, then
// replicates it by a forward byte copy.
void FillWords(int32_t value, WordsObject* obj, int32_t n);

// Copies len bytes forward one at a time, so an overlapping forward copy
// replicates the first bytes. Nothing for len <= 0.
void CopyBytes(const void* src, void* dst, int64_t len);

}  // namespace mox
