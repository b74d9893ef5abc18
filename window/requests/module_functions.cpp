// Small routines of the framework used across the program.
#include "window/requests/module_functions.h"

#include "runtime/processes/process_list.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_concat.h"
#include "runtime/format/str_date.h"
#include "runtime/platform/cursors.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/platform/window_props.h"
#include "window/state/system_values.h"

namespace mox {
namespace {

// constinit makes the compiler build both words, so they are ready before any start-up code runs.
constinit StaticString kTrue("true");
constinit StaticString kFalse("false");

constexpr int32_t kCancelKeys = 0x28;  // the application key and Escape
constexpr int32_t kHashPrime = 9901;

}  // namespace

int32_t RefCountOf2(const ObjectHeader* obj) { return RefCount(obj); }

// Works on the unsigned value, so the sign bit moves like any other: 0x01020304 becomes
// 0x04030201.
int32_t ByteSwap2(int32_t n) { return static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(n))); }

uint8_t* PutByte(uint8_t* address, int32_t value) {
  *address = static_cast<uint8_t>(value);
  return address;
}

Ref<Str> CatCTexts(uint32_t mark, const char* a, const char* b) { return ConcatChars(mark, a, b, 0, 0); }

Ref<Str> AppBool(Ref<Str> prefix, int32_t flag, Ref<Str> suffix) {
  Ref<Str> word = flag != 0 ? kTrue.ref() : kFalse.ref();
  return StrCat(0, StrCat(0, std::move(prefix), std::move(word)), std::move(suffix));
}

// Comparing with the whole mask demands both bits: 0x08 alone gives 0, 0x28 or 0x29 gives 1.
int32_t TwoModsDown() { return (GetSysValue(kSysModifierField) & kCancelKeys) == kCancelKeys ? 1 : 0; }

// Secs2MonDay counts month and day from 0, and adding 65 (64 + 1) raises both to count from 1. For
// 5 March 2024 it gives 2 * 64 + 4 = 132, so the low half is 197 = 3 << 6 | 5, under 24 << 16.
int32_t DateCode64(int32_t seconds) {
  uint32_t year = static_cast<uint32_t>(Secs2Year(seconds));
  return static_cast<int32_t>(year << 16) | (Secs2MonDay(seconds) + 65);
}

void BusyCursor() { SetCursorShape(-1, nullptr); }

// Passes no target, so AutoDestin8 chooses: a process whose filter accepts the code comes before
// the window's owner.
void AsyncToWin(int32_t what, int32_t value, int32_t data1, const WindInfo* window) {
  Async_Msg(1, what, value, data1, WindowCode(window), nullptr);
}

int32_t IsProcessRef(const ProcessRec* p) { return IsProcess(p); }

ObjectHeader* SameRef(ObjectHeader* obj, Location location) {
  ReleaseObj(obj, location);
  return obj;
}

// The reference is added before one is dropped, so the count never falls below its starting value.
ObjectHeader* RefRoundTrip(ObjectHeader* obj) {
  RetainObj(obj);
  ReleaseObj(obj, kNoLocation);
  return obj;
}

void DropRef2(ObjectHeader* obj, Location location) { ReleaseObj(obj, location); }

// With v = 20000 and n = 7: 20000 / 9901 = 2, the remainder is 198, and 200 % 7 = 4. The test for
// 0 prevents a division by zero. A negative v gives a result of zero or below, because C++
// remainders take the sign of the dividend.
int32_t HashMod(int32_t n, int32_t v) {
  if (n == 0) return 0;
  return (v / kHashPrime + v % kHashPrime) % n;
}

}  // namespace mox
