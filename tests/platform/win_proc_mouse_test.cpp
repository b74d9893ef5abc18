#include <gtest/gtest.h>

#include "host/display/messages.h"
#include "win_proc_support.h"

namespace mox {
namespace {

using testing::wm;

class MouseStep : public testing::WinProcTest {};

// Puts y in the high half and x in the low half. The mask matters for negative x: -5 becomes
// 0xFFFB, where unmasked sign bits would overwrite y.
int32_t Packed(host::Point p) { return static_cast<int32_t>(static_cast<uint32_t>(p.y) << 16 | (static_cast<uint32_t>(p.x) & 0xFFFF)); }

TEST_F(MouseStep, PointsLeftOfOrAboveTheClientAreaStayNegative) {
  WindInfo* w = FrameWindow(FourCC("Ow20"), FourCC("w020"));
  host::Point origin = host::ClientToScreen(w->handle, {0, 0});
  wm.mouse_answer = 1;
  // A drag captured outside: 5 pixels left of and 3 above the client area.
  EXPECT_EQ(Wind_WinProc(w->handle, host::WM_MOUSEMOVE, host::kMouseLeft, host::PackPoint(-5, -3)), 0);
  EXPECT_EQ(Gui().mouse_point.load(), Packed({origin.x - 5, origin.y - 3}));
  EXPECT_EQ(wm.calls, std::vector<std::string>{"Mouse_InDocX 0"});
}

TEST_F(MouseStep, APressRecordsItsPointAndWindowAndEndsTheSplashAtTheNextTick) {
  WindInfo* w = FrameWindow(FourCC("Ow21"), FourCC("w021"));
  host::Point origin = host::ClientToScreen(w->handle, {0, 0});
  // A countdown far from its end makes the jump to -1 caused by the press visible.
  Gui().splash_countdown.store(-500);
  Gui().mouse_state.store(0x4000000);  // a bit of the mouse handlers: kept
  Wind_WinProc(w->handle, host::WM_LBUTTONDOWN, host::kMouseLeft | host::kMouseShift, host::PackPoint(10, 20));
  int32_t point = Packed({origin.x + 10, origin.y + 20});
  EXPECT_EQ(Gui().mouse_point.load(), point);
  EXPECT_EQ(Gui().press_point.load(), point);
  EXPECT_EQ(Gui().capture.load(), w->handle);
  // 0x80000000 stands for the pressed button and 0x20000 for the Shift flag in the message; both
  // go at the release, while 0x4000000 stays.
  EXPECT_EQ(Gui().mouse_state.load(), static_cast<int32_t>(0x80000000u | 0x4000000 | 0x20000));
  EXPECT_EQ(Gui().splash_countdown.load(), -1);
  EXPECT_EQ(wm.calls, std::vector<std::string>{"Mouse_InDocX 1"});
  // The release keeps the press point; the buttons' bits follow the message.
  Wind_WinProc(w->handle, host::WM_LBUTTONUP, 0, host::PackPoint(11, 21));
  EXPECT_EQ(Gui().press_point.load(), point);
  EXPECT_EQ(Gui().mouse_state.load(), 0x4000000);
}

TEST_F(MouseStep, ADealtWithPressAndTheDialogGuardKeepTheDocumentOut) {
  WindInfo* w = FrameWindow(FourCC("Ow22"), FourCC("w022"));
  // This is 0x8000000, one digit shorter than the button bit 0x80000000 checked elsewhere.
  Gui().mouse_state.store(0x8000000);
  Wind_WinProc(w->handle, host::WM_LBUTTONDOWN, host::kMouseLeft, host::PackPoint(1, 1));
  EXPECT_EQ(Gui().press_point.load(), 0);  // the press was dealt with already
  Gui().mouse_state.store(0);
  Gui().dialog_mouse_guard.store(2);
  Wind_WinProc(w->handle, host::WM_LBUTTONDOWN, host::kMouseLeft, host::PackPoint(1, 1));
  Wind_WinProc(w->handle, host::WM_MOUSEMOVE, 0, host::PackPoint(2, 2));  // no button: passes
  // Three messages leave one call: both presses were held back and only the move got through.
  EXPECT_EQ(wm.calls, std::vector<std::string>{"Mouse_InDocX 0"});
}

TEST_F(MouseStep, FrameMessagesCarryScreenPoints) {
  WindInfo* w = FrameWindow(FourCC("Ow23"), FourCC("w023"));
  // Set beforehand so that the frame press can be seen to clear it.
  Gui().capture.store(w->handle);
  Wind_WinProc(w->handle, host::WM_NCLBUTTONDOWN, host::kHitCaption, host::PackPoint(150, 80));
  // The point is already in screen coordinates, so no window origin is added.
  EXPECT_EQ(Gui().nc_press_point.load(), Packed({150, 80}));
  EXPECT_EQ(Gui().capture.load(), 0);
  EXPECT_EQ(Gui().mouse_state.load(), static_cast<int32_t>(0x80000000u));
  Wind_WinProc(w->handle, host::WM_NCLBUTTONUP, host::kHitCaption, host::PackPoint(160, 90));
  EXPECT_EQ(Gui().mouse_point.load(), Packed({160, 90}));
  EXPECT_TRUE(wm.calls.empty());  // never the document handler
}

}  // namespace
}  // namespace mox
