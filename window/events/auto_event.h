// Events the window manager takes itself before they reach a process: the
// redraw request 'DraW' and the state dump 'GSD!'; everything else is
// offered to the listeners and to the window's call-back object. And the
// windows whose redraw is pending.
#pragma once

#include <cstdint>

#include "runtime/processes/event.h"

namespace mox {

// 'DraW' clears the pending redraw of the window whose id is data2; 'GSD!'
// makes the state dump (handled). An event not handled yet goes to each
// listener in turn until one handles it; then, for an event with a window
// (EvtWindow), 'DraW' on the main process redraws the window (handled), any
// other is offered to the window's call-back object (operation 8: handled
// when bit 0 of its answer is set). 1 when handled, else 0. Borrowed.
int32_t AutoEvent(Event* event);

// Logs "+ FakeAutEv " + what + " " + value + " " + data1 + " " + data2 and
// hands a stack event of the four words to AutoEvent.
void FakeAutoEvt(int32_t what, int32_t value, int32_t data1, int32_t data2);

// Pending redraws, kept per window id. The 32-bit mask holds the window
// number bits (WinNumBit) of the pending ones; since ids share bits, the
// answer for one window comes from its own entry, not from the mask.
void MarkRedrawPending(int32_t window_id);
void ClearRedrawPending(int32_t window_id);
bool RedrawPending(int32_t window_id);
uint32_t PendingRedrawMask();

}  // namespace mox
