/*
 * Checks the conversions between the runtime's rectangle, ordered top, left, bottom, right, and
 * the native one, ordered left, top, right, bottom. RectToWin and WinToRect match sides by name,
 * while RectWords matches them by position.
 */
#include "runtime/platform/rect_helpers.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

TEST(RectHelpers, NativeRectangleConversions) {
  RectAngle* r = NewClassObj<RectAngle>();
  r->top = 1;
  r->left = 2;
  r->bottom = 3;
  r->right = 4;
  host::Rect* n = RectToWin(r);
  EXPECT_EQ(n->left, 2);
  EXPECT_EQ(n->top, 1);
  EXPECT_EQ(n->right, 4);
  EXPECT_EQ(n->bottom, 3);
  *n = {20, 10, 40, 30};
  // WinToRect is given only the target, so it reads the native rectangle RectToWin returned, which
  // was changed through n just above.
  WinToRect(r);
  EXPECT_EQ(r->top, 10);
  EXPECT_EQ(r->left, 20);
  EXPECT_EQ(r->bottom, 30);
  EXPECT_EQ(r->right, 40);

  // In place, word 2 is the native left side, word 3 its top, and so on.
  RectWords words(r);
  host::Rect in_place = words.Get();
  EXPECT_EQ(in_place.left, 10);
  EXPECT_EQ(in_place.top, 20);
  EXPECT_EQ(in_place.right, 30);
  EXPECT_EQ(in_place.bottom, 40);
  // Set writes straight into r by position, so the native left, 5, becomes its top.
  words.Set({5, 6, 7, 8});
  EXPECT_EQ(r->top, 5);
  EXPECT_EQ(r->left, 6);
  EXPECT_EQ(r->bottom, 7);
  EXPECT_EQ(r->right, 8);
  TypedDeleter<RectAngle>(r);
}

TEST(RectHelpers, NativeHandleIsDataWordSixteen) {
  Widgit* w = NewClassObj<Widgit>();
  SetWinHandle(w, 77);
  EXPECT_EQ(GetWinHandle(w), 77);
  EXPECT_EQ(w->handle, 77);
  TypedDeleter<Widgit>(w);
}

}  // namespace
}  // namespace mox
