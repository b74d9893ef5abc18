#include "runtime/platform/window_props.h"

#include <gtest/gtest.h>

#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"
#include "window_test_support.h"

namespace mox {
namespace {

using testing::Bounds;
using testing::S;
using testing::Text;
using testing::WindowTest;

TEST_F(WindowTest, PositionAndSizeArePacked) {
  struct Case {
    int32_t top, left, bottom, right, position, size;
  } cases[] = {
      {10, 20, 110, 220, 0x000A0014, 0x006400C8},
      {-1, -2, 9, 8, static_cast<int32_t>(0xFFFFFFFEu), 0x000A000A},
      {0, 70000, 0, 70000, 70000 & 0xFFFF, 0},  // each half keeps 16 bits
  };
  for (const Case& c : cases) {
    Bounds b(c.top, c.left, c.bottom, c.right);
    WindInfo* w = Window(FourCC("Wind"), 0, &b);
    SCOPED_TRACE(c.top);
    EXPECT_EQ(Win_Get(w, 0), c.position);
    EXPECT_EQ(Win_Get(w, 1), c.position);
    EXPECT_EQ(Win_Get(w, 2), c.size);
    EXPECT_EQ(Win_Get(w, 3), c.size);
  }
}

TEST_F(WindowTest, TheIdReadsAsQuestionMarksWhenNotPrintable) {
  WindInfo* w = Window(FourCC("Wind"));
  struct Case {
    int32_t id, read;
  } cases[] = {{FourCC("w001"), FourCC("w001")}, {0x00414243, FourCC("????")}, {0x7F414243, FourCC("????")},
               {kBlankId, kBlankId}};
  for (const Case& c : cases) {
    w->id = c.id;
    EXPECT_EQ(Win_Get(w, kPropId), c.read) << c.id;
    EXPECT_EQ(WindowCode(w), c.id);
  }
}

TEST_F(WindowTest, WordPropertiesReadAndWriteTheirWords) {
  WindInfo* w = Window(FourCC("Wind"));
  struct Case {
    int32_t property;
    int32_t WindInfo::*word;
  } cases[] = {{4, &WindInfo::kind},         {5, &WindInfo::id},          {6, &WindInfo::flags},
               {11, &WindInfo::colour_word}, {13, &WindInfo::drop_target}, {14, &WindInfo::handle},
               {15, &WindInfo::owner_code},  {16, &WindInfo::widget_counter}, {18, &WindInfo::prop18},
               {19, &WindInfo::destroy_due}, {20, &WindInfo::busy},        {21, &WindInfo::saved_position}};
  int32_t value = FourCC("V000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    Win_Set(w, ++value, c.property);
    EXPECT_EQ(w->*c.word, value);
    EXPECT_EQ(Win_Get(w, c.property), value);
  }
  w->handle = 0;  // keep the moves below from reaching the native calls
  for (int32_t property : {7, 8, 9, 10, 12, 17, 22, 99, -1}) {
    SCOPED_TRACE(property);
    Win_Set(w, 5, property);
    EXPECT_EQ(Win_Get(w, property), 0);
  }
  EXPECT_EQ(w->kind, FourCC("V001"));
  EXPECT_EQ(GetWinProp(w, 4), FourCC("V001"));
  SetWinProp(Ref<WindInfo>::Retain(w), 9, kPropBusy);
  EXPECT_EQ(w->busy, 9);
  EXPECT_EQ(w->CountByte(), 1u);  // SetWinProp released the reference it was given
}

TEST_F(WindowTest, FlagBitsAreReadAndWrittenModulo32) {
  WindInfo* w = Window(FourCC("Wind"));
  w->flags = 0x8;
  EXPECT_EQ(Win_Get(w, 103), 1);
  EXPECT_EQ(Win_Get(w, 132), 0);  // bit 0
  EXPECT_EQ(Win_Get(w, 135), 1);  // bit 3
  Win_Set(w, 3, 131);             // bit 31 takes value & 1
  EXPECT_EQ(w->flags, static_cast<int32_t>(0x80000008u));
  Win_Set(w, 2, 103);
  EXPECT_EQ(w->flags, static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(VisibleWindowCount(), 0);  // only the visible bit counts
}

TEST_F(WindowTest, NullWindowsReadZeroAndIgnoreWrites) {
  for (int32_t property : {0, 2, 4, 5, 14, 100}) EXPECT_EQ(Win_Get(nullptr, property), 0);
  Win_Set(nullptr, 1, 100);
  EXPECT_EQ(VisibleWindowCount(), 0);
  EXPECT_EQ(WindowCode(nullptr), kBlankId);
  EXPECT_EQ(WindowHandle(nullptr), 0);
  EXPECT_EQ(WindowTitle(nullptr).get(), nullptr);
  EXPECT_EQ(WindowWordGet(nullptr, 17), nullptr);
  SetWindowTitle(nullptr, S("x"));
  SetTitleWord(nullptr, S("x"));
}

// Shows the window and hides it again; the window manager's notice of the
// last hidden window goes to the main process.
class VisibleWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetMainProcess(main_.get());
  }
  void TearDown() override {
    SetMainProcess(nullptr);  // before the idle process quits
    WindowTest::TearDown();
  }
  // The events the main process got: their what codes.
  std::vector<int32_t> MainEvents() {
    std::vector<int32_t> got;
    Event rec;
    while (NextEvent(&rec, main_.get()) != 0) {
      got.push_back(rec.what);
      EXPECT_EQ(rec.sender, testing::BindSystemProcess());  // from 'Sys!'
      EXPECT_EQ(rec.value | rec.data1 | rec.data2, 0);
    }
    return got;
  }
  testing::IdleProcess main_{"MainWin"};
};

TEST_F(VisibleWindows, ShowingAndHidingCountsAndTellsWhenTheLastOneHides) {
  WindInfo* a = Window(FourCC("Wind"), 7);
  WindInfo* b = Window(FourCC("Wind"), 8);
  Win_Set(a, 1, 100);
  Win_Set(a, 1, 100);  // no change: not counted again
  Win_Set(b, 1, 100);
  EXPECT_EQ(VisibleWindowCount(), 2);
  EXPECT_EQ(native_.calls, (std::vector<std::string>{"Show 7 on", "Show 8 on"}));
  SetWindowInFront(8);
  Win_Set(b, 0, 100);
  EXPECT_EQ(WindowInFront(), 0);  // it named the hidden window
  EXPECT_TRUE(MainEvents().empty());
  SetWindowInFront(8);
  Win_Set(a, 0, 100);
  EXPECT_EQ(WindowInFront(), 8);
  EXPECT_EQ(VisibleWindowCount(), 0);
  EXPECT_EQ(MainEvents(), std::vector<int32_t>{FourCC("0Win")});
  Win_Set(a, 0, 100);  // already hidden: nothing
  EXPECT_TRUE(MainEvents().empty());
  EXPECT_EQ(native_.calls.back(), "Show 7 off");
  EXPECT_EQ(native_.calls.size(), 4u);
}

TEST_F(VisibleWindows, EveryFallToZeroOrBelowTells) {
  Up_Win_Cnt();
  Down_Win_Cnt();
  Down_Win_Cnt();
  EXPECT_EQ(VisibleWindowCount(), -1);
  EXPECT_EQ(MainEvents(), (std::vector<int32_t>{FourCC("0Win"), FourCC("0Win")}));
  Up_Win_Cnt();
}

TEST_F(WindowTest, MovingSetsTheClientAreasScreenPosition) {
  native_.Add(7, 100, 50, 300, 200);
  WindInfo* w = Window(FourCC("Wind"), 7);
  Win_Set(w, 0x00500028, 0);  // top 80, left 40
  EXPECT_EQ(native_.calls, std::vector<std::string>{"Move 7 36,56 308x228"});
  EXPECT_EQ(Win_Get(w, 0), 0x00500028);  // the bounds came back from the native window
  EXPECT_EQ(Win_Get(w, 2), 0x00C8012C);
  // A visible window is hidden around the move.
  w->flags = 1;
  native_.calls.clear();
  Win_Set(w, static_cast<int32_t>(0xFFF6FFECu), 1);  // top -10, left -20
  EXPECT_EQ(native_.calls, (std::vector<std::string>{"Show 7 off", "Move 7 -24,-34 308x228", "Show 7 on"}));
  EXPECT_EQ(w->top, -10);
  EXPECT_EQ(w->left, -20);
}

TEST_F(WindowTest, SizingSetsTheClientAreasSize) {
  native_.Add(7, 100, 50, 300, 200);
  WindInfo* w = Window(FourCC("Wind"), 7);
  Win_Set(w, 0x00C8012C, 2);  // the size it has: nothing
  EXPECT_TRUE(native_.calls.empty());
  Win_Set(w, 0x009600FA, 3);  // height 150, width 250
  EXPECT_EQ(native_.calls, std::vector<std::string>{"Move 7 96,26 258x178"});
  EXPECT_EQ(Win_Get(w, 2), 0x009600FA);
  EXPECT_EQ(Win_Get(w, 0), 0x00320064);
  // A packed change through Rectify_MyWin grows it by that much.
  Rectify_MyWin(7, 0x000A0005);
  EXPECT_EQ(Win_Get(w, 2), 0x00A000FF);
}

TEST_F(WindowTest, WithoutANativeWindowMovesAndSizesDoNothing) {
  Bounds b(10, 20, 110, 220);
  WindInfo* w = Window(FourCC("Wind"), 0, &b);
  Win_Set(w, 0x00500028, 0);
  Win_Set(w, 0x00500028, 2);
  EXPECT_TRUE(native_.calls.empty());
  EXPECT_EQ(Win_Get(w, 0), 0x000A0014);
}

TEST_F(WindowTest, TitlesChangeOnlyWhenTheyDiffer) {
  WindInfo* w = Window(FourCC("Wind"), 7, nullptr, "Report");
  SetWindowTitle(w, S("REPORT"));  // equal ignoring case
  EXPECT_EQ(Text(WindowTitle(w)), "Report");
  EXPECT_TRUE(native_.calls.empty());
  SetWindowTitle(w, S("Summary"));
  EXPECT_EQ(Text(WindowTitle(w)), "Summary");
  EXPECT_EQ(native_.calls, std::vector<std::string>{"SetText 7 Summary"});
  testing::Kept kept("Kept");
  SetTitleWord(w, kept.Give());
  EXPECT_EQ(kept.Count(), 2);
  SetTitleWord(w, nullptr);  // releases the old title; no native text for null
  EXPECT_EQ(kept.Count(), 1);
  EXPECT_EQ(native_.calls.size(), 2u);
  WindInfo* hidden = Window(FourCC("Wind"));
  SetTitleWord(hidden, S("No window"));
  EXPECT_EQ(native_.calls.size(), 2u);
}

TEST_F(WindowTest, WindowWords) {
  WindInfo* w = Window(FourCC("Wind"), 7);
  Widgit* content = Widget(w, nullptr, FourCC("DocX"));
  Ref<IntArray> doc = Ref<IntArray>::Adopt(static_cast<IntArray*>(NewObj(2, kKindWords, 0)));
  WindowWordSet(w, doc.get(), 17);
  EXPECT_EQ(WindowWordGet(w, 17), doc.get());
  EXPECT_EQ(RefCount(doc.get()), 1);  // no new reference
  ObjectHeader* first = WindowWordGet(w, 9);
  EXPECT_EQ(first, content);
  EXPECT_EQ(content->CountByte(), 2u);  // a new reference
  ReleaseObj(first, kNoLocation);
  WindowWordSet(w, nullptr, 9);
  EXPECT_EQ(w->first_child, nullptr);
  WindowWordSet(w, content, 3);  // other selectors do nothing
  EXPECT_EQ(w->first_child, nullptr);
  WindowWordSet(w, nullptr, 17);
}

}  // namespace
}  // namespace mox

// Copies of asynchronous events ('0Win') are released but never freed, on
// purpose (a class object stays allocated at count 0).
extern "C" const char* __lsan_default_suppressions() { return "leak:mox::SendProcEvent\n"; }
