/*
 * Checks the rectangle helpers: construction, the empty test, intersection, moving, insetting and
 * copying a window's bounds. Sides are listed as top, left, bottom, right, and amounts as vertical
 * before horizontal. Bottom and right lie just outside the area, so rectangles that merely touch
 * have nothing in common. The helpers also accept null rectangles, and the tests cover that case
 * by case.
 */
#include "window/windows/rectangles.h"

#include <gtest/gtest.h>

#include <array>

namespace mox {
namespace {

// Rectangles are class objects: a release never frees them, the test does.
struct Owned {
  // Leak takes the pointer out of the Ref, which leaves the destructor here as the one place that
  // deletes it. Use one Owned per rectangle, as two would delete it twice.
  explicit Owned(Ref<RectAngle> r) : rect(r.Leak()) {}
  ~Owned() { DeleteRectAngle(rect); }
  RectAngle* rect;
};

std::array<int32_t, 4> Sides(const RectAngle* r) { return {r->top, r->left, r->bottom, r->right}; }

TEST(Rectangles, NewAndSet) {
  Owned r(NewRect(1, 2, 3, 4));
  ASSERT_NE(r.rect, nullptr);
  EXPECT_EQ(r.rect->Kind(), kRectAngleCode);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{1, 2, 3, 4}));
  SetRect(r.rect, 5, 6, 7, 8);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{5, 6, 7, 8}));
  SetRect(nullptr, 1, 1, 1, 1);  // nothing
}

TEST(Rectangles, EmptyWhenABottomOrRightSideIsNotPastItsOpposite) {
  struct Case {
    std::array<int32_t, 4> sides;
    int32_t empty;
  };
  // One side failing is enough: 5,5,4,9 is 4 wide but its bottom lies above its top. Negative
  // coordinates are ordinary, and -9,-9,-8,-8 is one pixel.
  const Case cases[] = {
      {{0, 0, 1, 1}, 0}, {{0, 0, 0, 1}, 1}, {{0, 0, 1, 0}, 1}, {{5, 5, 4, 9}, 1}, {{-9, -9, -8, -8}, 0},
  };
  for (const Case& c : cases) {
    Owned r(NewRect(c.sides[0], c.sides[1], c.sides[2], c.sides[3]));
    EXPECT_EQ(RectEmpty(r.rect), c.empty) << c.sides[0] << "," << c.sides[1] << "," << c.sides[2] << "," << c.sides[3];
  }
  EXPECT_EQ(RectEmpty(nullptr), 1);
}

TEST(Rectangles, IntersectionTable) {
  struct Case {
    std::array<int32_t, 4> a, b;
    bool meet;
    std::array<int32_t, 4> common;
  };
  // The common part takes the larger top and left and the smaller bottom and right: -10,-10,0,0
  // with -5,-5,5,5 gives -5,-5,0,0. If that comes out empty, the result is null and not an empty
  // rectangle.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},         // one inside the other
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},               // a.bottom = b.top: touching only
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {}},               // a.right = b.left
      {{10, 0, 20, 10}, {0, 0, 10, 10}, false, {}},               // b.bottom = a.top
      {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {}},              // apart
      {{0, 0, 10, 10}, {5, 5, 5, 15}, false, {}},                 // an empty operand
      {{-10, -10, 0, 0}, {-5, -5, 5, 5}, true, {-5, -5, 0, 0}},
  };
  for (const Case& c : cases) {
    Owned a(NewRect(c.a[0], c.a[1], c.a[2], c.a[3]));
    Owned b(NewRect(c.b[0], c.b[1], c.b[2], c.b[3]));
    // This is null for the pairs that don't meet, so DeleteRectAngle has to accept null.
    Owned common(RectIntersect(a.rect, b.rect));
    if (!c.meet) {
      EXPECT_EQ(common.rect, nullptr) << c.b[0] << "," << c.b[1];
      continue;
    }
    ASSERT_NE(common.rect, nullptr) << c.b[0] << "," << c.b[1];
    EXPECT_EQ(Sides(common.rect), c.common);
  }
  Owned a(NewRect(0, 0, 5, 5));
  EXPECT_EQ(RectIntersect(a.rect, nullptr).get(), nullptr);
  EXPECT_EQ(RectIntersect(nullptr, a.rect).get(), nullptr);
}

TEST(Rectangles, OffsetMovesAllFourSides) {
  Owned r(NewRect(10, 20, 30, 40));
  OffsetRect(r.rect, -5, 7);
  // Top and bottom move by -5, left and right by 7; the size stays 20 by 20.
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{5, 27, 25, 47}));
  OffsetRect(nullptr, 1, 1);
}

TEST(Rectangles, InsetTable) {
  struct Case {
    std::array<int32_t, 4> before;
    int32_t dv, dh;
    std::array<int32_t, 4> after;
    int32_t result;
  };
  // Each amount is limited to half the side, rounded down, so the sides never cross: 100 on a
  // height of 9 becomes 4 and leaves rows 4 to 5. The result is 1 while something is left and 0
  // once the rectangle is empty.
  const Case cases[] = {
      // 15 high, 100 wide: the height gives at most 7 (half, rounded down), the width all 10.
      {{0, 0, 15, 100}, 10, 10, {7, 10, 8, 90}, 1},
      {{0, 0, 20, 20}, 10, 10, {10, 10, 10, 10}, 0},   // down to nothing
      {{0, 0, 20, 20}, 2, 3, {2, 3, 18, 17}, 1},
      {{10, 10, 20, 20}, -5, -1, {5, 9, 25, 21}, 1},   // negative amounts grow it
      {{0, 0, 0, 0}, 1, 1, {0, 0, 0, 0}, 0},
      {{0, 0, 9, 9}, 100, 0, {4, 0, 5, 9}, 1},
  };
  for (const Case& c : cases) {
    Owned r(NewRect(c.before[0], c.before[1], c.before[2], c.before[3]));
    EXPECT_EQ(InsetRect(r.rect, c.dv, c.dh), c.result) << c.dv << "," << c.dh;
    EXPECT_EQ(Sides(r.rect), c.after) << c.dv << "," << c.dh;
  }
  EXPECT_EQ(InsetRect(nullptr, 1, 1), 0);
}

TEST(Rectangles, InsetOrOffsetByFlag) {
  Owned r(NewRect(0, 0, 10, 10));
  EXPECT_EQ(RectInsetOrOffset(r.rect, 1, 2, 1), 1);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{1, 2, 9, 8}));
  // With the flag at 0 the rectangle is moved. The returned 0 does not mean empty here, since 8 by
  // 6 pixels remain.
  EXPECT_EQ(RectInsetOrOffset(r.rect, 1, 2, 0), 0);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{2, 4, 10, 10}));
}

TEST(Rectangles, WindowBounds) {
  Ref<WindInfo> w = NewWindInfo();
  // A window record is itself passed as a rectangle, so its bounds are set through the same
  // helper.
  SetRect(w.get(), 10, 20, 110, 220);
  Owned r(NewRect(1, 1, 1, 1));
  GetWindRect(w.get(), r.rect);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{10, 20, 110, 220}));
  // Without a window the target is zeroed, so no stale bounds stay in it.
  GetWindRect(nullptr, r.rect);
  EXPECT_EQ(Sides(r.rect), (std::array<int32_t, 4>{0, 0, 0, 0}));
  // Leak keeps the Ref from releasing a record that has just been deleted.
  DeleteWindInfo(w.Leak());
}

}  // namespace
}  // namespace mox
