/*
 * Checks the menu command table by itself: a code gets 3333 plus its place in the order of first
 * use, until 256 codes fill it. The table is shared, so the test empties it at both ends.
 */
#include "window/menus/menus.h"

#include <gtest/gtest.h>

#include "runtime/objects/int32.h"

namespace mox {
namespace {

TEST(MenuCommandTable, IdsComeFromTheOrderOfFirstUse) {
  InitMenuCommandTable();
  EXPECT_EQ(MenuCmdID(5, nullptr), 3328);  // a popup line
  EXPECT_EQ(MenuCodeCount(), 0);
  EXPECT_EQ(MenuCmdID(FourCC("Open"), nullptr), 3333);
  EXPECT_EQ(MenuCmdID(FourCC("Save"), nullptr), 3334);
  EXPECT_EQ(MenuCmdID(FourCC("Open"), nullptr), 3333);  // the same code, the same id
  EXPECT_EQ(MenuCodeAt(1), FourCC("Save"));
  EXPECT_EQ(MenuCodeAt(2), 0);
  // "Open" and "Save" hold 0 and 1; these fill 2 to 255.
  for (int32_t i = 2; i < 256; ++i) EXPECT_EQ(MenuCmdID(FourCC("C000") + i, nullptr), 3333 + i);
  EXPECT_EQ(MenuCodeCount(), 256);
  EXPECT_EQ(MenuCmdID(FourCC("Full"), nullptr), 0);  // the 257th
  EXPECT_EQ(MenuCommandTable()->Size(), 256);
  EXPECT_TRUE(MenuCommandTable()->IsPermanent());
  InitMenuCommandTable();
}

}  // namespace
}  // namespace mox
