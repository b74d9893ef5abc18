// Small routines of the framework used across the program: reference
// counts, bytes, texts, the cancel keys, date codes, the wait cursor and
// posting to a window's owner.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The low half of header word 1 (flag byte << 8 | count byte) sign-extended
// from 16 bits; 0 for null.
int32_t RefCountOf2(const ObjectHeader* obj);

// The four bytes in reverse order.
int32_t ByteSwap2(int32_t n);

inline int32_t IsOdd(int32_t n) { return n & 1; }

// Stores the value's low byte at the address; returns the address.
uint8_t* PutByte(uint8_t* address, int32_t value);

// A new string of the two C texts joined (null texts are empty).
Ref<Str> CatCTexts(uint32_t mark, const char* a, const char* b);

// prefix + "true" (flag non-zero) or "false" + suffix; consumes both.
Ref<Str> AppBool(Ref<Str> prefix, int32_t flag, Ref<Str> suffix);

// 1 when the application key and Escape (bits 3 and 5 of the modifier
// field, GetSysValue(74)) are both held: the keys that cancel work.
int32_t TwoModsDown();

// Years since 2000 << 16 | month (1-12) << 6 | day of the month (1-31) of a
// date in seconds since 2000.
int32_t DateCode64(int32_t seconds);

// The wait cursor (GUI thread).
void BusyCursor();

// Posts (what, value, data1, the window's id) from 'Sys!' to the process the
// event routing rule chooses for the window.
void AsyncToWin(int32_t what, int32_t value, int32_t data1, const WindInfo* window);

// 1 when p is a record of the process list.
int32_t IsProcessRef(const ProcessRec* p);

// Drop one reference and give back the pointer (it stays valid only while
// another reference holds it; class objects stay allocated in any case).
ObjectHeader* SameRef(ObjectHeader* obj, Location location);
// Adds a reference and drops it again.
ObjectHeader* RefRoundTrip(ObjectHeader* obj);
void DropRef2(ObjectHeader* obj, Location location);

// (v / 9901 + v % 9901) % n; 0 for n = 0.
int32_t HashMod(int32_t n, int32_t v);

inline int32_t Choose(int32_t flag, int32_t a, int32_t b) { return flag != 0 ? a : b; }
inline int32_t ReturnFour() { return 4; }

}  // namespace mox
