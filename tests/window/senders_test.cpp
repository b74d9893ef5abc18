/*
 * Checks which words the window senders put into a request, without carrying the request out. A
 * test puts Record into the executor's table for one request code; Record copies the event's words
 * into the global `last` and answers 77, so both the words sent and the value handed back can be
 * compared. The final test sends nothing through Record and sets window fields to read them back
 * directly.
 */
#include "window/events/senders.h"

#include <gtest/gtest.h>

#include "runtime/platform/gooy.h"
#include "window/requests/requests.h"
#include "window_fixture.h"

namespace mox {
namespace {

// The words of the last request a replaced executor entry saw.
struct Sent {
  int32_t request = 0, what = 0, value = 0, data1 = 0, data2 = 0;
};
// Outlives a single test, so a check that nothing was sent must empty it first.
Sent last;
void Record(int32_t request, Event* record) {
  last = {request, record->what, record->value, record->data1, record->data2};
  // `last` already holds the sent value, so a sender returning 77 shows that it hands back what
  // the handler left here.
  record->value = 77;
}

class Senders : public testing::WindowSystemTest {};

TEST_F(Senders, WindowAttributeCallsPackTheirSelectors) {
  WindInfo* w = FrameWindow(FourCC("Ow01"), FourCC("w001"), 300, 200);
  ASSERT_TRUE(SetGuiRequestHandler(kReqWindowAccess, &Record));
  struct Case {
    const char* call;
    std::function<void()> send;
    int32_t value, data1;
  };
  // Setters send a negative selector, the two reads a positive one: GetWinAttr turns 3 into 103.
  // SetWinFlag's 5 arrives as a plain 1.
  const Case cases[] = {
      {"MoveWind", [&] { MoveWind(w, 0x00100020); }, -256, 0x00100020},
      {"SizeWind", [&] { SizeWind(w, 0x00C80190); }, -254, 0x00C80190},
      {"SetWinFlag", [&] { SetWinFlag(w, 3, 5); }, -151, 1},
      {"SetWinData", [&] { SetWinData(w, 9, 21); }, -235, 9},
      {"SetWinColor", [&] { SetWinColor(w, 0xD741); }, -245, 0xD741},
      {"SetWindFlags", [&] { SetWindFlags(w, 0x50009); }, -250, 0x50009},
      {"SetWinDatum", [&] { SetWinDatum(w, 12); }, -237, 12},
      {"SetWindID", [&] { SetWindID(w, FourCC("w077")); }, -251, FourCC("w077")},
      {"WaccSel", [&] { EXPECT_EQ(WaccSel(w, 15), 77); }, 15, 0},
      {"GetWinAttr", [&] { EXPECT_EQ(GetWinAttr(w, 3), 77); }, 103, 0},
  };
  for (const Case& c : cases) {
    last = {};
    c.send();
    EXPECT_EQ(last.request, kReqWindowAccess) << c.call;
    EXPECT_EQ(last.what, FourCC("Wacc")) << c.call;
    EXPECT_EQ(last.value, c.value) << c.call;
    EXPECT_EQ(last.data1, c.data1) << c.call;
    // The window travels as its id, not as a pointer.
    EXPECT_EQ(last.data2, FourCC("w001")) << c.call;
  }
  // A null window sends nothing.
  last = {};
  MoveWind(nullptr, 1);
  EXPECT_EQ(WaccSel(nullptr, 15), 0);
  EXPECT_EQ(last.request, 0);
}

TEST_F(Senders, InvalRectWithoutARectangleSendsTheWholeClientArea) {
  WindInfo* w = FrameWindow(FourCC("Ow02"), FourCC("w002"), 300, 200);
  ASSERT_TRUE(SetGuiRequestHandler(kReqInvalidate, &Record));
  InvalRect(w, nullptr);
  EXPECT_EQ(last.what, FourCC("InvR"));
  EXPECT_EQ(last.value, 0);
  // Height in the high half, width in the low: 200 * 65536 + 300 = 13107500.
  EXPECT_EQ(last.data1, 200 << 16 | 300);
}

TEST_F(Senders, ScrollPositionsAndPopups) {
  WindInfo* w = FrameWindow(FourCC("Ow03"), FourCC("w003"));
  ASSERT_TRUE(SetGuiRequestHandler(kReqDocScroll, &Record));
  SetDocScroll(w, 12);
  EXPECT_EQ(last.value, 12);
  EXPECT_EQ(last.data1, 0);
  EXPECT_EQ(GetDocScroll(w), 77);
  // Reads and writes share one request; data1 with only its top bit set marks the read.
  EXPECT_EQ(last.data1, static_cast<int32_t>(0x80000000u));
  // Without a document content the executor's own entry answers 0.
  SetGuiRequestHandler(kReqDocScroll, nullptr);
  RegisterWindowRequests();
  EXPECT_EQ(GetDocScroll(w), 0);
}

TEST_F(Senders, DirectReadsAndTheScreenSizeForNoWindow) {
  WindInfo* w = FrameWindow(FourCC("Ow04"), FourCC("w004"), 300, 200);
  w->flags = 0x41;
  w->colour_word = 0xD741;
  w->destroy_due = 5;
  EXPECT_EQ(WinFlagsOf(w), 0x41);
  EXPECT_EQ(WinColourOf(w), 0xD741);
  EXPECT_EQ(WinDatumOf(w), 5);
  EXPECT_EQ(GetWinPos(w), 100 << 16 | 100);
  EXPECT_EQ(GetWinSize(w), 200 << 16 | 300);
  EXPECT_EQ(WinFlagsOf(nullptr), 0);
  EXPECT_EQ(GetWinPos(nullptr), 0);
  host::Size screen = host::ScreenSize();
  // Unlike the other reads, which give 0 for no window, the size falls back to the whole screen.
  EXPECT_EQ(GetWinSize(nullptr), screen.height << 16 | screen.width);
}

}  // namespace
}  // namespace mox
