// The GUI-request hand-over. Only the GUI thread touches native windows,
// controls, dialogs and message boxes; every other thread asks it through
// Gooy, which carries a numbered request (a window message 2049..2146 to the
// hidden main window) in an Event record and brings back its one-word answer,
// the record's value word. The executor Do_WinEvent does the work.
//
// A request that carries a text or an object: take " GooLok", fill the slots
// (gui_slots.h), call Gooy. The GUI side moves what it needs out of the slots
// and lets the lock go before it does the work; the text question ('AsTx')
// brings its answer back in GooText for the requester, which takes it and
// lets the lock go.
#pragma once

#include <cstdint>

#include "runtime/objects/int32.h"

namespace mox {

constexpr int32_t kRequestPopupWait = 2075;  // 0x81B: repeated while a popup awaits its choice
constexpr int32_t kRequestAlert = 2076;      // 0x81C 'MsBx'
constexpr int32_t kRequestAskText = 2077;    // 0x81D 'AsTx'
constexpr int32_t kRequestPopup = 2095;      // 0x82F 'PopM'
constexpr int32_t kRequestPickDrag = 2133;   // 0x855 'PkDn': posted, not awaited

// The value word of a popup request that has no choice yet.
constexpr int32_t kNoAnswerYet = static_cast<int32_t>(0x80000000u);

// The GUI thread: the one recorded at start-up, or the one that runs the
// display (so a request made there is never sent to itself across threads).
bool OnGuiThread();

// Hands the request to the GUI thread and returns the record's value word
// once it has been handled: the answer, or the value given when the executor
// found nothing to do. On the GUI thread the executor runs at once. Request
// 2133 is posted with the one static record and answers 0 at once. A popup
// request (2095) waits, repeating 2075, until its choice is in.
//
// `handled` (when given) tells whether the executor took the request: false
// when there was no main window to take it (the display stopped or never
// started) or no entry for its number (the window system's requests before
// it is started). A requester that filled the slots and holds " GooLok" for the
// GUI side then empties the slots and lets the lock go itself.
int32_t Gooy(int32_t request, int32_t what, int32_t value, int32_t data1, int32_t data2, bool* handled = nullptr);

}  // namespace mox
