/*
 * Checks how a shape number becomes the display's pointer, the remembered current shape and a
 * debug log line. The tests drive SetCursorShape, ArrowCursor and CursorForWindow, then read the
 * pointer back from the headless display. The current shape outlives a single call, so each
 * expectation depends on the calls before it.
 */
#include "runtime/platform/cursors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "host/display/display_windows.h"
#include "window_test_support.h"

namespace mox::testing {
namespace {

class CursorTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The current shape would otherwise carry over from an earlier test and change the
    // "new/previous" numbers in the first logged line.
    SetCursorShape(kQuietShape, nullptr);  // start from the arrow's number, quietly
    log_.Clear();
  }
  RecordedLog log_;
};

struct ShapeCase {
  int32_t shape;
  host::PointerShape pointer;
  int32_t current;
  const char* logged;  // nullptr: no line
};

TEST_F(CursorTest, TheCurrentShapeChoosesTheCursor) {
  // The rows form one sequence and can't be reordered: the number after the slash is the previous
  // row's shape, so 9 after -1 logs "9/-1". Shape 9 shows the arrow yet stays current as 9.
  const ShapeCase steps[] = {
      {kQuietShape + 3, host::PointerShape::kSizeNwse, 3, nullptr},
      {1, host::PointerShape::kIBeam, 1, "  *SetCurs* 1/3"},
      {1, host::PointerShape::kIBeam, 1, nullptr},  // already current
      {-1, host::PointerShape::kWait, -1, "  *SetCurs* -1/1"},
      {9, host::PointerShape::kArrow, 9, "  *SetCurs* 9/-1"},
      {2, host::PointerShape::kCross, 2, "  *SetCurs* 2/9"},
      {4, host::PointerShape::kSizeWe, 4, "  *SetCurs* 4/2"},
      {5, host::PointerShape::kSizeNs, 5, "  *SetCurs* 5/4"},
      {0, host::PointerShape::kArrow, 0, "  *SetCurs* 0/5"},
      {-7, host::PointerShape::kWait, -7, nullptr},  // a wait from the arrow is not logged
  };
  for (const ShapeCase& step : steps) {
    SCOPED_TRACE(step.shape);
    log_.Clear();
    SetCursorShape(step.shape, nullptr);
    EXPECT_EQ(host::CurrentPointerShape(), step.pointer);
    EXPECT_EQ(CurrentCursorShape(), step.current);
    EXPECT_EQ(log_.Lines(), step.logged ? std::vector<std::string>{step.logged} : std::vector<std::string>{});
  }
  // The arrow comes back; a negative current shape is kept as it is.
  ArrowCursor();
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kArrow);
  EXPECT_EQ(CurrentCursorShape(), -7);
  // With a non-negative current shape, ArrowCursor also resets the number, here from 3 to 0.
  SetCursorShape(3, nullptr);
  ArrowCursor();
  EXPECT_EQ(CurrentCursorShape(), 0);
}

TEST_F(CursorTest, AWindowKeepsItsOwnShapeForLater) {
  WindInfo* window = Window(FourCC("Wind"), 7);
  window->id = FourCC("w001");
  window->colour_word = 0x0005002A;
  SetCursorOwner(window);
  SetCursorShape(1, nullptr);
  SetCursorShape(3, window);
  // The window's shape sits in the high 16 bits: 0x0005002A becomes 0x0003002A, and the low half
  // 0x002A must survive.
  EXPECT_EQ(window->colour_word, 0x0003002A);
  EXPECT_EQ(CursorOwner(), nullptr);
  EXPECT_EQ(CurrentCursorShape(), 1);  // the cursor itself stays
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kIBeam);
  EXPECT_EQ(log_.LinesStartingWith("  *SetCurs* 3"), std::vector<std::string>{"  *SetCurs* 3 w001"});
  // A negative shape with a window is the current shape's.
  SetCursorShape(-1, window);
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kWait);
  EXPECT_EQ(window->colour_word, 0x0003002A);
}

TEST_F(CursorTest, TheCursorOverAWindow) {
  WindInfo* window = Window(FourCC("Wind"), 7);
  SetCursorShape(1, nullptr);
  // Puts the pointer out of step with current shape 1, so the checks below show whether
  // CursorForWindow really set it.
  host::SetPointerShape(host::PointerShape::kArrow);
  EXPECT_EQ(CursorForWindow(8), 0);  // no window record
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kArrow);
  EXPECT_EQ(CursorForWindow(7), 1);
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kIBeam);
  // A busy window changes only the pointer; the returned shape is still 1.
  window->busy = 0x100;
  EXPECT_EQ(CursorForWindow(7), 1);
  EXPECT_EQ(host::CurrentPointerShape(), host::PointerShape::kWait);
}

}  // namespace
}  // namespace mox::testing
