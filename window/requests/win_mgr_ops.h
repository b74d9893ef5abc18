// The window manager's numbered operations, which layout-described windows
// call without knowing the manager, and the small routines of the same
// module: the periodic listener call, the point-in-rectangle test, the
// front window and the stop-state hook.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"

namespace mox {

// Operation numbers of WinMgrOps.
enum : int32_t {
  kOpTrackWindow = 1,  // the tracking window becomes the first argument (a window record's address)
  kOpStopState = 2,    // StopState(first, second, third)
  kOpGoodDump = 4,     // GoodDump()
  kOpLogS5 = 5,        // logs "**S5** " + FormInt(first)
  kOpNothing = 6,
  kOpAlert = 8,        // Alert(first: a string reference, consumed; second: kind; third: buttons)
  kOpOften = 10,       // with listeners registered: OftenCaller(first, second, third)
};

// The arguments are words: numbers, or an object's address where the
// operation names one. The answer is the alert's for operation 8, else 0;
// unknown operations (3, 7, 9, ...) do nothing.
int32_t WinMgrOps(int32_t op, intptr_t first, intptr_t second, intptr_t third);

// The window set by operation 1 (null until then).
WindInfo* TrackingWindow();

// Calls Often on every registered listener that asks for it, in list order;
// a point of 0 is the mouse point (MouseInWin(null)), a state of 0
// GetSysState().
void OftenCaller(int32_t point, int32_t state, int32_t datum);

// Unless events are logged quietly (flag bit 3): logs "**S0** " + x + " s" +
// the tracking state + " w" + the tracking window's id + " " + the tracked
// item + ": " + y + " " + z + " @ " and the time (the state and the item
// read 0).
void StopState(int32_t x, int32_t y, int32_t z);

// 1 when the packed point (v << 16 | h) lies in the rectangle, all four
// edges inside; 0 for null.
int32_t PtInRect(int32_t point, const RectAngle* rect);

// Find_Front_Win().
WindInfo* FrontWin();

// BlankCh4(code).
int32_t BlankCode(int32_t code);

inline int32_t AlwaysOne() { return 1; }

}  // namespace mox
