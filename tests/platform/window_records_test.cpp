/*
 * Checks how window and widget records are built, linked, searched and destroyed. A window record
 * with a native handle joins the window list, and widgets hang below it in a tree linked by
 * first_child and next_sibling, with the newest at the front of each level. The window also keeps
 * the counter from which its widgets take their ids. The deletion tests then check that the links,
 * the text reference and, where it applies, the native window are given up.
 */
#include "runtime/platform/window_records.h"

#include <gtest/gtest.h>

#include "runtime/objects/int32.h"
#include "runtime/platform/window_list.h"
#include "runtime/platform/window_props.h"
#include "window_test_support.h"

namespace mox {
namespace {

using testing::Bounds;
using testing::S;
using testing::Text;
using testing::WindowTest;

TEST_F(WindowTest, ANewWindowRecordTakesItsWords) {
  Bounds b(10, 20, 110, 220);
  WindInfo* w = Window(FourCC("Wind"), 7, &b, "Main");
  EXPECT_EQ(w->Kind(), kWindInfoCode);
  EXPECT_EQ(w->nwords, static_cast<uint32_t>(kWindInfoWords));
  EXPECT_TRUE(IsA(w, &kWidgitBlock));
  EXPECT_TRUE(IsA(w, &kRectAngleBlock));
  EXPECT_EQ(w->kind, FourCC("Wind"));
  EXPECT_EQ(w->id, kBlankId);
  EXPECT_EQ(w->owner_code, FourCC("Ownr"));
  EXPECT_EQ(w->widget_counter, FourCC("0000"));
  EXPECT_EQ(w->prop18, static_cast<int32_t>(0x80008000u));
  EXPECT_EQ(w->saved_position, static_cast<int32_t>(0x80008000u));
  EXPECT_EQ(Text(w->text), "Main");
  EXPECT_EQ(w->handle, 7);
  EXPECT_EQ(w->top, 10);
  EXPECT_EQ(w->right, 220);
  EXPECT_EQ(NextWindow(nullptr), w);  // linked: it has a native window

  WindInfo* bar = Window(FourCC("MBar"));
  // A menu bar record takes its kind as its id, where other new windows get the blank id.
  EXPECT_EQ(bar->id, FourCC("MBar"));
  EXPECT_EQ(bar->bottom, 0);
  EXPECT_EQ(NextWindow(w), nullptr);  // not linked: no native window
}

TEST_F(WindowTest, AnEmptyWindowRecord) {
  Ref<WindInfo> w = NewWindInfo();
  EXPECT_EQ(w->id, kBlankId);
  EXPECT_EQ(w->widget_counter, FourCC("0000"));
  EXPECT_EQ(w->prop18, static_cast<int32_t>(0x80008000u));
  EXPECT_EQ(w->kind, 0);
  EXPECT_EQ(NextWindow(nullptr), nullptr);
  // Leak gives up the Ref's hold, so that the record is released once, by DeleteWindInfo, and not
  // again at the end of the scope.
  DeleteWindInfo(w.Leak());
}

TEST_F(WindowTest, WidgetsTakeIdsBoundsAndTheirPlaceInTheTree) {
  Bounds b(10, 20, 110, 220);
  WindInfo* w = Window(FourCC("Wind"), 7, &b);
  Widgit* first = Widget(w, nullptr, FourCC("Butn"));
  Widgit* second = Widget(w, nullptr, FourCC("Labl"));
  Bounds small(1, 2, 3, 4);
  // No window is passed: it is taken from the parent, and so the id continues that window's count
  // at 0003.
  Widgit* child = Widget(nullptr, first, FourCC("Text"), 0, &small);
  EXPECT_EQ(first->Kind(), kWidgitCode);
  EXPECT_EQ(first->nwords, static_cast<uint32_t>(kWidgitWords));
  EXPECT_EQ(first->id, FourCC("0001"));
  EXPECT_EQ(second->id, FourCC("0002"));
  EXPECT_EQ(child->id, FourCC("0003"));  // the window comes from the parent
  EXPECT_EQ(w->widget_counter, FourCC("0003"));
  // Without a template a widget covers the window's client area.
  EXPECT_EQ(first->top, 0);
  EXPECT_EQ(first->left, 0);
  // The area starts at 0, 0 and takes the window's size: 110 - 10 = 100 high and 220 - 20 = 200
  // wide.
  EXPECT_EQ(first->bottom, 100);
  EXPECT_EQ(first->right, 200);
  EXPECT_EQ(child->bottom, 3);
  // Newest first at each level.
  EXPECT_EQ(w->first_child, second);
  EXPECT_EQ(second->next_sibling, first);
  EXPECT_EQ(first->first_child, child);
  EXPECT_EQ(child->parent, first);
  EXPECT_EQ(child->window, w);
  // A widget at the top level has no parent widget; it is reached through the window's
  // first_child.
  EXPECT_EQ(first->parent, nullptr);

  UnlinkWidget(second);
  // Unlinking the front widget moves first_child on to its sibling.
  EXPECT_EQ(w->first_child, first);
  UnlinkWidget(child);
  EXPECT_EQ(first->first_child, nullptr);
}

TEST_F(WindowTest, AWidgetWithoutAWindowGetsNoId) {
  Widgit* w = Widget(nullptr, nullptr, FourCC("Butn"), 12);
  EXPECT_EQ(w->id, 0);
  EXPECT_EQ(w->window, nullptr);
  EXPECT_EQ(w->handle, 12);
  // With neither a template nor a window to cover, the bounds stay zero.
  EXPECT_EQ(w->bottom, 0);
}

TEST_F(WindowTest, FindWidgetInWalksTheTreeInPreorder) {
  WindInfo* w = Window(FourCC("Wind"), 7);
  Widgit* a = Widget(w, nullptr, FourCC("Fram"), 21);
  Widgit* a1 = Widget(w, a, FourCC("Butn"), 22);
  Widgit* a1x = Widget(w, a1, FourCC("Labl"), 30);
  // Added last, b goes to the front of the top level, so a search for handle 30 meets it before
  // a1x, which lies deeper under a.
  Widgit* b = Widget(w, nullptr, FourCC("Labl"), 30);  // same handle, later in preorder
  // Preorder from the first widget: b, a, a1, a1x.
  EXPECT_EQ(FindWidgetIn(w, 30, nullptr), b);
  // A widget can also be found by its own address, here with 0 as the handle.
  EXPECT_EQ(FindWidgetIn(w, 0, a1x), a1x);
  EXPECT_EQ(FindWidgetIn(w, 22, nullptr), a1);
  EXPECT_EQ(FindWidgetIn(w, 0, nullptr), nullptr);  // handle 0 names no control
  EXPECT_EQ(FindWidgetIn(w, 99, nullptr), nullptr);
  EXPECT_EQ(FindWidgetIn(nullptr, 21, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyingAWindowRecord) {
  WindInfo* kept = Window(FourCC("Wind"), 7);
  WindInfo* w = Window(FourCC("Dlog"), 8);
  // The user word decides: with 0 the native window is destroyed along with the record, with a
  // nonzero value it is left alone.
  native_.windows[8].user_word = 0;
  native_.windows[7].user_word = 1234;  // the window manager's own: not destroyed here
  DestroyWindowRec(w);
  EXPECT_EQ(NextWindow(kept), nullptr);
  EXPECT_TRUE(native_.windows[8].destroyed);
  DestroyWindowRec(kept);
  EXPECT_FALSE(native_.windows[7].destroyed);
  EXPECT_EQ(NextWindow(nullptr), nullptr);
  // Both records were noted here, whether or not their native window was destroyed.
  EXPECT_EQ(testing::unpacified, (std::vector<WindInfo*>{w, kept}));
}

TEST_F(WindowTest, DeletingAWidgetUnlinksItAndReleasesItsText) {
  WindInfo* w = Window(FourCC("Wind"), 7);
  testing::Kept text("OK");
  Widgit* b = NewWidgetRec(w, nullptr, text.Give(), FourCC("Butn"), nullptr, 0).Leak();
  // One reference belongs to the test and one to the widget; deleting the widget must give back
  // just its own.
  EXPECT_EQ(text.Count(), 2);
  DeleteWidgit(b);
  EXPECT_EQ(w->first_child, nullptr);
  EXPECT_EQ(text.Count(), 1);
}

}  // namespace
}  // namespace mox
