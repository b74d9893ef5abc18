/*
 * Checks the order and membership of two chains of window records: the open windows, walked with
 * NextWindow, and the deferred ones, which wait for a due time before they are destroyed. Both
 * tests of order compare whole chains, so a lost or doubled record shows up at once. The deferred
 * tests run on a virtual clock, which makes the due times exact. The last test looks records up by
 * pointer, id and native handle.
 */
#include "runtime/platform/window_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/system/clock.h"
#include "runtime/format/clock_values.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/window_props.h"
#include "runtime/format/str_date.h"
#include "window_test_support.h"

namespace mox {
namespace {

using testing::WindowTest;

std::vector<WindInfo*> ListOrder() {
  std::vector<WindInfo*> order;
  for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) order.push_back(w);
  return order;
}

// Deferred records are chained through their window field, so a record taken off the list must
// have that field cleared.
std::vector<WindInfo*> DeferredOrder() {
  std::vector<WindInfo*> order;
  for (WindInfo* w = DeferredWindows(); w != nullptr; w = w->window) order.push_back(w);
  return order;
}

TEST_F(WindowTest, LaterWindowsGoSecondAndTheMenuBarHolderFirst) {
  WindInfo* p = Window(FourCC("Wind"), 1);
  WindInfo* q = Window(FourCC("Dlog"), 2);
  WindInfo* r = Window(FourCC("Wind"), 3);
  // r was added last but stands second, right behind p, which pushes q to third place.
  EXPECT_EQ(ListOrder(), (std::vector<WindInfo*>{p, r, q}));
  WindInfo* bar = Window(FourCC("MBar"), 4);
  EXPECT_EQ(ListOrder(), (std::vector<WindInfo*>{bar, p, r, q}));
  UnlinkWindowRec(r, 0);
  EXPECT_EQ(ListOrder(), (std::vector<WindInfo*>{bar, p, q}));
  EXPECT_EQ(r->window, nullptr);
  // AddWinRec uses up one reference, so an extra one is retained for it. With bar at the head,
  // second place is now in front of p.
  AddWinRec(Ref<WindInfo>::Retain(r), FourCC("Wind"));
  EXPECT_EQ(ListOrder(), (std::vector<WindInfo*>{bar, r, p, q}));
  EXPECT_EQ(r->CountByte(), 1u);  // AddWinRec released the reference it was given
  RemoveWinRec(Ref<WindInfo>::Retain(bar), 0);
  EXPECT_EQ(ListOrder(), (std::vector<WindInfo*>{r, p, q}));
  EXPECT_EQ(testing::unpacified, (std::vector<WindInfo*>{r, bar}));
}

class DeferredWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Year, month, day, weekday (6, a Saturday), hour, minute, second, millisecond: 15:09:26.500.
    host::UseVirtualClock({2026, 3, 14, 6, 15, 9, 26, 500});
  }
  void TearDown() override {
    host::UseRealClock();
    WindowTest::TearDown();
  }
};

TEST_F(DeferredWindowsTest, AnUnlinkWithDeferIsDueFiveSecondsLater) {
  WindInfo* a = Window(FourCC("Wind"), 1);
  WindInfo* b = Window(FourCC("Wind"), 2);
  WindInfo* c = Window(FourCC("Wind"), 3);
  int32_t start = DateToSeconds(2026, 3, 14, 15, 9, 26);
  // The half second is dropped, so the clock reads as the whole second 26.
  EXPECT_EQ(NowSeconds(), start);
  UnlinkWindowRec(b, 1);
  EXPECT_EQ(b->destroy_due, start + 5);
  EXPECT_EQ(Win_Get(b, 19), start + 5);
  host::AdvanceVirtualClock(2000);
  UnlinkWindowRec(a, 1);
  // Two seconds have passed and five are added, hence 7; the due time of b stays as it was.
  EXPECT_EQ(a->destroy_due, start + 7);
  EXPECT_EQ(ListOrder(), std::vector<WindInfo*>{c});
  EXPECT_EQ(DeferredOrder(), (std::vector<WindInfo*>{b, a}));  // appended at the end
  EXPECT_EQ(testing::unpacified, (std::vector<WindInfo*>{b, a}));
  // A deferred record destroyed (or unlinked again) leaves the deferred list.
  DestroyWindowRec(b);
  EXPECT_EQ(DeferredOrder(), std::vector<WindInfo*>{a});
  UnlinkWindowRec(c, 1);
  UnlinkWindowRec(c, 1);  // once on the list, whatever happens
  EXPECT_EQ(DeferredOrder(), (std::vector<WindInfo*>{a, c}));
  // Taking removes the oldest entry, the one at the front, and clears its link.
  EXPECT_EQ(TakeDeferredWindow(), a);
  EXPECT_EQ(a->window, nullptr);
  EXPECT_EQ(DeferredOrder(), std::vector<WindInfo*>{c});
}

TEST_F(WindowTest, FindingWindows) {
  WindInfo* doc = Window(FourCC("Wind"), 5);
  WindInfo* dlg = Window(FourCC("mDlg"), 6);
  WindInfo* other = Window(FourCC("Stat"), 7);
  doc->id = FourCC("0001");
  dlg->id = FourCC("0002");
  other->id = FourCC("0003");
  auto id = [](const char (&code)[5]) {
    // FindDocWindow takes a record's address or a four-letter id in the same pointer argument.
    // Going through uint32_t keeps a 64-bit pointer's upper half zero, whatever the id's top bit
    // is.
    return reinterpret_cast<const ObjectHeader*>(static_cast<uintptr_t>(static_cast<uint32_t>(FourCC(code))));
  };
  EXPECT_EQ(FindDocWindow(doc), doc);
  EXPECT_EQ(FindDocWindow(id("0002")), dlg);
  EXPECT_EQ(FindDocWindow(id("0003")), nullptr);  // not a document kind
  EXPECT_EQ(FindDocWindow(other), nullptr);
  EXPECT_EQ(FindDocWindow(id("0009")), nullptr);
  EXPECT_EQ(FindDocWindow(nullptr), nullptr);
  doc->handle = 0;
  EXPECT_EQ(FindDocWindow(doc), nullptr);  // no native window
  EXPECT_EQ(FindWindowByHandle(6), dlg);
  EXPECT_EQ(FindWindowByHandle(7), other);
  // doc has handle 0 by now, and still 0 must not find it.
  EXPECT_EQ(FindWindowByHandle(0), nullptr);
  EXPECT_EQ(FindWindowByHandle(99), nullptr);
}

}  // namespace
}  // namespace mox
