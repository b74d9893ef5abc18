// Small routines of the window manager: the log name of a widget, the
// on-screen test, the drawing window, number and time helpers, word arrays,
// the static record of the hot-rectangle routines and the reference and
// call-back stubs.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// prefix + kind + "/" + id, then "/" + the owner window's description (kind
// + "." + number) when the widget has an owner, then the suffix; prefix +
// "?" for no widget. Consumes prefix and suffix.
Ref<Str> WgtPath(Ref<Str> prefix, const Widgit* widget, Ref<Str> suffix);

// 1 when the window's top is above 20 and below the screen height - 40 and
// its right above 16 and its left below the screen width - 16.
int32_t WinOnScreen(const WindInfo* window);

// Hands the widget, the window and the value to the window manager's
// operation 3 (WinMgrOps), which does nothing.
void Stop_State(Widgit* widget, WindInfo* window, int32_t value);

// The window becomes the calling process's drawing window and the global
// one (null resets both).
void SetDrawWin(WindInfo* window);
WindInfo* DrawWindow();

// The smallest power of two not below n (n > 0); 0 for n <= 0.
int32_t Pow2Ceil(int32_t n);

// Milliseconds since local midnight / 16.
int32_t Tick16();

// prefix + the time of day (h:mm:ss) + "." + the tenths of the second.
Ref<Str> LogTimeStamp2(Ref<Str> prefix);

// The calling thread's short-string buffer for flag 0, else null.
Ref<IntArray> PstrBuf(int32_t flag);

// A new zero-filled word array of (n + 3) / 4 words (null for fewer than 0).
Ref<IntArray> NewByteAry(int32_t n);
Ref<IntArray> NewByteAry2(int32_t n);
Ref<IntArray> NewByteAry3(int32_t n);
Ref<IntArray> NewByteAry4(int32_t n);

// Number of data words; 0 for null.
int32_t AryLenOf(const ObjectHeader* array);

// The same array when n > 0, it has at least n words and fewer than 2n or
// fewer than 999; otherwise a new array of exactly n words holding the old
// words (the old one is dropped).
Ref<IntArray> FitIntAry(Ref<IntArray> array, int32_t n);

// ParkObj, after waiting up to 7 times 100 ms (off the GUI thread) while
// every park slot is in use.
int32_t ParkObjWait(ObjectHeader* object);

// The 8-word static record of the hot-rectangle routines. Its start-up
// initialiser, run by the first OnceInit, marks bit 4 of the once-only
// start-up word and gives the record its permanent header (8 data words,
// kind 1, zeroed).
constexpr int32_t kSysArea8Words = 8;
void InitSysArea8();
IntArray* SysArea8();

// Reference and call-back stubs.
void ReleaseRef(ObjectHeader* obj);
ObjectHeader* DropRef(ObjectHeader* obj);
int32_t DropTwo(int32_t, int32_t, ObjectHeader* a, int32_t, ObjectHeader* b);
inline ObjectHeader* NullStub() { return nullptr; }
inline void NoOpArg1(int32_t) {}
inline void NoOp2(int32_t, int32_t) {}

}  // namespace mox
