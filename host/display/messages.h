// Message numbers of the window system and the codes their parameters carry,
// in the platform's numbering.
#pragma once

#include <cstdint>

namespace host {

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;   // p2: the WindowParams; -1 refuses the window
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;     // p2: packed client origin (screen; children: parent client)
constexpr uint32_t WM_SIZE = 0x0005;     // p1 kSizeRestored, p2: packed client width, height
constexpr uint32_t WM_ACTIVATE = 0x0006; // p1 kActivate..., p2: the other window
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;     // p1: the quit code
constexpr uint32_t WM_SETCURSOR = 0x0020;  // p1: window, p2: hit code | mouse message << 16
constexpr uint32_t WM_DRAWITEM = 0x002B;   // p1: control id, p2: the DrawItem record
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;  // frame messages: p1 hit code, p2 packed screen point
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_NCRBUTTONDOWN = 0x00A4;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr uint32_t WM_NCMBUTTONDOWN = 0x00A7;
constexpr uint32_t WM_NCMBUTTONUP = 0x00A8;
constexpr uint32_t WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr uint32_t WM_KEYDOWN = 0x0100;  // p1: key code, p2: repeat count 1, bit 30 was down
constexpr uint32_t WM_KEYUP = 0x0101;    // p2: 1 | bit 30 | bit 31
constexpr uint32_t WM_CHAR = 0x0102;     // p1: the character
constexpr uint32_t WM_COMMAND = 0x0111;  // p1: id | notification << 16, p2: control or 0
constexpr uint32_t WM_TIMER = 0x0113;    // p1: timer id
constexpr uint32_t WM_HSCROLL = 0x0114;  // p1: scroll code | thumb position << 16
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;  // client messages: p1 kMouse... bits, p2 packed client point
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_ENTERMENULOOP = 0x0211;  // p1: 1 for a popup, 0 for the menu bar
constexpr uint32_t WM_EXITMENULOOP = 0x0212;
constexpr uint32_t WM_DROPFILES = 0x0233;

// The program's own requests from worker threads to the GUI thread.
constexpr uint32_t kFirstGuiRequest = 2049;
constexpr uint32_t kLastGuiRequest = 2146;

// WM_ACTIVATE p1.
constexpr uint32_t kActivateInactive = 0;
constexpr uint32_t kActivateActive = 1;
constexpr uint32_t kActivateClick = 2;

// WM_SIZE p1.
constexpr uint32_t kSizeRestored = 0;

// Client mouse messages' p1 bits.
constexpr uint32_t kMouseLeft = 0x01;
constexpr uint32_t kMouseRight = 0x02;
constexpr uint32_t kMouseShift = 0x04;
constexpr uint32_t kMouseControl = 0x08;
constexpr uint32_t kMouseMiddle = 0x10;

// Hit codes: the part of a window under a point.
constexpr int32_t kHitNowhere = 0;
constexpr int32_t kHitClient = 1;
constexpr int32_t kHitCaption = 2;
constexpr int32_t kHitMenu = 5;
constexpr int32_t kHitHScroll = 6;
constexpr int32_t kHitVScroll = 7;
constexpr int32_t kHitLeft = 10;
constexpr int32_t kHitRight = 11;
constexpr int32_t kHitTop = 12;
constexpr int32_t kHitTopLeft = 13;
constexpr int32_t kHitTopRight = 14;
constexpr int32_t kHitBottom = 15;
constexpr int32_t kHitBottomLeft = 16;
constexpr int32_t kHitBottomRight = 17;
constexpr int32_t kHitBorder = 18;
constexpr int32_t kHitClose = 20;

// Scroll codes in the low half of WM_HSCROLL and WM_VSCROLL p1.
constexpr int32_t kScrollLineUp = 0;
constexpr int32_t kScrollLineDown = 1;
constexpr int32_t kScrollPageUp = 2;
constexpr int32_t kScrollPageDown = 3;
constexpr int32_t kScrollThumbPosition = 4;
constexpr int32_t kScrollThumbTrack = 5;
constexpr int32_t kScrollTop = 6;
constexpr int32_t kScrollBottom = 7;
constexpr int32_t kScrollEnd = 8;

// Control notifications in the high half of WM_COMMAND p1.
constexpr uint32_t kButtonClicked = 0;
constexpr uint32_t kComboSelectionChange = 1;
constexpr uint32_t kEditChange = 0x300;

// WM_DRAWITEM record codes.
constexpr uint32_t kOwnerDrawButton = 4;
constexpr uint32_t kDrawEntire = 1;
constexpr uint32_t kItemSelected = 0x01;
constexpr uint32_t kItemDisabled = 0x04;

}  // namespace host
