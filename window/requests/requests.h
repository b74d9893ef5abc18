// The window system's GUI requests, carried out by the executor Do_WinEvent
// on the GUI thread (runtime/platform/do_win_event.h). A request names its
// window by the four-character id in data2; a window that is no live
// framework window with a native window makes the request do nothing (the
// value word stays, "Wacc" answers 0). Objects that travel outside the
// hand-over slots go through the park table (window/events/park_table.h): the
// request carries the slot number, and a request that cannot be carried out
// empties its slot.
//
// Requests carrying a widget or window record, whose address does not fit a
// data word, park it:
//   2050 (show a control)  data1 = the widget's park slot
//   2135 'WnDD'            data1 = the widget's park slot, data2 = the window id
#pragma once

#include <cstdint>

namespace mox {

// Request numbers.
constexpr int32_t kReqShowControl = 2050;
constexpr int32_t kReqCheckMenu = 2091;
constexpr int32_t kReqAddMenu = 2092;
constexpr int32_t kReqUndoMenu = 2093;
constexpr int32_t kReqMenuBar = 2094;
constexpr int32_t kReqPopup = 2095;
constexpr int32_t kReqNewWindow = 2096;
constexpr int32_t kReqClose = 2097;
constexpr int32_t kReqShow = 2098;
constexpr int32_t kReqWindowAccess = 2099;
constexpr int32_t kReqHide = 2101;
constexpr int32_t kReqInvalidate = 2102;
constexpr int32_t kReqBusyCursor = 2103;  // 'Busy': the wait cursor, for a worker
constexpr int32_t kReqDocScroll = 2107;
constexpr int32_t kReqDrawWidget = 2108;
constexpr int32_t kReqNewControl = 2110;
constexpr int32_t kReqDragOut = 2133;
constexpr int32_t kReqWindowDrop = 2135;
constexpr int32_t kReqSplash = 2136;

// Enters the window system's requests into the executor's table.
void RegisterWindowRequests();

// Each group's entries (requests_*.cpp).
void RegisterWindowAccessRequests();
void RegisterWindowLifeRequests();
void RegisterMenuRequests();
void RegisterOtherRequests();

}  // namespace mox
