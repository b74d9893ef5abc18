/*
 * Builds menu bars from a text, checks the native menus, command ids, shortcuts and widgets that
 * come of it, then changes items by requests. In the text the first line of a group is the menu's
 * title, the next lines are its items, and an empty line ends the group. Each item's
 * four-character code gets an id from 3333 up in a shared table; the native item carries the id,
 * and MenuCodeAt leads from the table index back to the code. Requests name a menu by its code and
 * an item by its position.
 */
#include <gtest/gtest.h>

#include "host/display/inspect.h"
#include "host/display/menus.h"
#include "runtime/text/str_codes.h"
#include "window/events/menu_senders.h"
#include "window/menus/menus.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class MenuText : public testing::WidgetsTest {
 protected:
  // The menu bar made from the text on the GUI thread.
  NativeHandle Bar(const char* text) {
    // This reference goes on return, but the record can still be reached through MenuBarWindow. If
    // no bar was made, the result is 0 and the expectation above it has already failed.
    Ref<WindInfo> bar = NewMenuBar(S(text));
    EXPECT_TRUE(bar);
    return bar ? bar->handle : 0;
  }
  static host::MenuHandle Popup(NativeHandle bar, int32_t position) {
    host::MenuItem item;
    EXPECT_TRUE(host::GetMenuItem(bar, position, &item));
    return item.submenu;
  }
};

// The "#" line closes File with Quit and adds a whole Edit menu. Ids follow the items and skip the
// separators: Open is 3333, Quit 3334, Undo 3335, and Cut is 3336 although a separator stands
// between it and Undo.
TEST_F(MenuText, AHashBuildsTheStandardQuitAndEditBlock) {
  NativeHandle bar = Bar("File\nOpen\n#");
  EXPECT_EQ(host::DescribeMenu(bar),
            "menu 1 bar\n"
            "  submenu \"File\"\n"
            "    menu 2 popup\n"
            "      item 3333 \"Open\"\n"
            "      item 3334 \"Quit ^Q\"\n"
            "  submenu \"Edit\"\n"
            "    menu 3 popup\n"
            "      item 3335 \"Undo ^Z\" grayed disabled\n"
            "      separator\n"
            "      item 3336 \"Cut ^X\"\n"
            "      item 3337 \"Copy ^C\"\n"
            "      item 3338 \"Paste ^V\"\n"
            "      item 3339 \"Clear\"\n"
            "      separator\n");
  // The key Z gives "UnDo", while the menu item's own code in the table is "Undo". The two differ
  // in case and so are different codes.
  const struct {
    char key;
    const char* code;
  } shortcuts[] = {{'Q', "eXit"}, {'Z', "UnDo"}, {'X', "Cut "}, {'C', "Copy"}, {'V', "Past"}};
  for (const auto& s : shortcuts) EXPECT_EQ(KeyAccel(s.key), TextToCode(s.code)) << s.key;
  const char* codes[] = {"Open", "eXit", "Undo", "Cut ", "Copy", "Past", "Clea"};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(MenuCodeAt(i), TextToCode(codes[i])) << i;
  EXPECT_EQ(EditMenuHandle(), 3);
  // The popups' widgets, newest first, at the head of the menu-bar window's widgets.
  Widgit* edit = MenuBarWindow()->first_child;
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->kind, FourCC("Menu"));
  EXPECT_EQ(edit->id, FourCC("Edit"));
  EXPECT_EQ(edit->handle, 3);
  ASSERT_NE(edit->next_sibling, nullptr);
  EXPECT_EQ(edit->next_sibling->id, FourCC("File"));
  EXPECT_EQ(testing::Chars(edit->next_sibling->text), "File");
  EXPECT_EQ(edit->next_sibling->window, MenuBarWindow());
}

TEST_F(MenuText, LinesAndTheirItems) {
  // Covers the forms a line can take. A TAB parts the code from the text, and with nothing after
  // it the code is shown. A backquote before the key is shown as a caret and grays the item. The
  // "-" line is a separator and takes no id, so "Find" gets 3339 right after "q" with 3338.
  NativeHandle bar = Bar("#Top\nA\tAbout\nSave As^S\nCode\t\nx^\n^Y\nq\n-\nFind `F\n\nNext\nOpen");
  EXPECT_EQ(host::DescribeMenu(bar),
            "menu 1 bar\n"
            "  submenu \"#Top\"\n"  // a "#" as the very first character is no block
            "    menu 2 popup\n"
            "      item 3333 \"About\"\n"
            "      item 3334 \"Save As^S\"\n"
            "      item 3335 \"Code\"\n"
            "      item 3336 \"x^\"\n"
            "      item 3337 \"^Y\"\n"
            "      item 3338 \"q\"\n"
            "      separator\n"
            "      item 3339 \"Find ^F\" grayed disabled\n"
            "  submenu \"Next\"\n"
            "    menu 3 popup\n"
            "      item 3340 \"Open\"\n");
  EXPECT_EQ(MenuCodeAt(0), TextToCode("A"));     // the code before the TAB, blank-padded
  EXPECT_EQ(MenuCodeAt(1), TextToCode("Save"));  // no TAB: the text's first four characters
  EXPECT_EQ(KeyAccel('S'), TextToCode("Save"));
  EXPECT_EQ(KeyAccel('F'), TextToCode("Find"));
  EXPECT_EQ(KeyAccel('Y'), 0);  // the caret is the first character
  EXPECT_EQ(KeyAccel('^'), 0);
}

// "Open" in two menus is one table entry, so its id alone does not tell which menu it was chosen
// from.
TEST_F(MenuText, TheSameCodeHasOneIdAndTheTableHasRoomFor256) {
  NativeHandle bar = Bar("File\nOpen\n\nDisk\nOpen");
  host::MenuItem first, second;
  ASSERT_TRUE(host::GetMenuItem(Popup(bar, 0), 0, &first));
  ASSERT_TRUE(host::GetMenuItem(Popup(bar, 1), 0, &second));
  EXPECT_EQ(first.id, 3333);
  EXPECT_EQ(second.id, 3333);
  EXPECT_EQ(MenuCodeCount(), 1);

  EXPECT_EQ(MenuCmdID(5, nullptr), 3328);  // a popup line: 3333 - 5
  // Numbers below kBlankId are subtracted from 3333 and not entered in the table. A negative one
  // lands above 3333: -2 gives 3335, which is also the id of table index 2.
  EXPECT_EQ(MenuCmdID(-2, nullptr), 3335);
  EXPECT_EQ(MenuCmdID(kBlankId - 1, nullptr), 3333 - (kBlankId - 1));
  // "Open" holds index 0, so these 254 codes take 1 to 254, and "last" gets index 255: 3333 + 255
  // = 3588.
  for (int32_t i = 1; i < 255; ++i) EXPECT_EQ(MenuCmdID(FourCC("c000") + i, nullptr), 3333 + i);
  EXPECT_EQ(MenuCmdID(FourCC("last"), nullptr), 3588);  // the 256th
  EXPECT_EQ(MenuCmdID(FourCC("over"), nullptr), 0);     // the 257th
  // A full table refuses new codes but still finds those it holds.
  EXPECT_EQ(MenuCmdID(FourCC("last"), nullptr), 3588);
  EXPECT_EQ(MenuCodeCount(), 256);
}

// Requests from a worker change the items of a built menu.
TEST_F(MenuText, WorkersSetCheckGrayAndBlankItems) {
  NativeHandle bar = Bar("Tool\none\ntwo\nthree\nfour\nfive");
  host::MenuHandle tools = Popup(bar, 0);
  int32_t tool = FourCC("Tool");
  // Counts from 0 like the native menu, while the requests below count from 1: their item 2 is
  // item(1) here.
  auto item = [&](int32_t position) {
    host::MenuItem it;
    EXPECT_TRUE(host::GetMenuItem(tools, position, &it));
    return it;
  };
  testing::OnWorker([&] {
    SetMenuItem(tool, FourCC("Dos "), S("Second^D"), 0, 2);
    MenuItemText(tool, 3, S("Third"));  // item 3, not the menu's title
    // Position 40 is past the five items, so the text is appended as the sixth. With code 0 the
    // code comes from the text's first four characters, "Sixt", and 'W' becomes its shortcut.
    SetMenuItem(tool, 0, S("Sixth"), 'W', 40);
    CheckMenu(tool, 1, 1);
    MenuDisable(tool, 4, 1);
    CheckMenu(tool, 0, 1);  // position 0: nothing
    MenuDisable(tool, 0, 1);
    return 0;
  });
  EXPECT_EQ(item(1).text, "Second^D");
  EXPECT_EQ(MenuCodeAt(item(1).id - 3333), FourCC("Dos "));
  EXPECT_EQ(KeyAccel('D'), FourCC("Dos "));
  EXPECT_EQ(item(2).text, "Third");
  EXPECT_EQ(host::MenuItemCount(tools), 6);
  EXPECT_EQ(item(5).text, "Sixth");
  EXPECT_EQ(KeyAccel('W'), FourCC("Sixt"));
  EXPECT_TRUE(item(0).checked);
  EXPECT_TRUE(item(3).grayed);
  EXPECT_FALSE(item(0).grayed);

  testing::OnWorker([&] {
    SetMenuItem(tool, 0, S("Tools"), 0, 0);  // position 0 renames the menu
    // Items from position 3 on are blanked and grayed, not removed: the count stays 6 and the
    // native positions 2 to 5 hold a single blank.
    DeleMenuItemsFrom(tool, 3);
    return 0;
  });
  host::MenuItem title;
  ASSERT_TRUE(host::GetMenuItem(bar, 0, &title));
  EXPECT_EQ(title.text, "Tools");
  EXPECT_EQ(host::MenuItemCount(tools), 6);
  EXPECT_EQ(item(1).text, "Second^D");
  for (int32_t p = 2; p < 6; ++p) {
    EXPECT_EQ(item(p).text, " ") << p;
    EXPECT_TRUE(item(p).grayed) << p;
  }
}

TEST_F(MenuText, TabLinesDeleteItems) {
  // The four items take 3333 to 3336. "TWO" differs from "two" in case, so it is a new code and
  // gets 3337 when it replaces the first item.
  NativeHandle bar = Bar("Tool\none\ntwo\nthree\nfour");
  host::MenuHandle tools = Popup(bar, 0);
  SetMenuItem(FourCC("Tool"), 0, S("\tgone\nTWO"), 0, 1);  // deletes item 2 (index 1), then replaces item 1
  EXPECT_EQ(host::DescribeMenu(tools),
            "menu 2 popup\n"
            "  item 3337 \"TWO\"\n"
            "  item 3335 \"three\"\n"
            "  item 3336 \"four\"\n");
  SetMenuItem(FourCC("Tool"), 0, S("\t\t"), 0, -1);  // every item
  EXPECT_EQ(host::MenuItemCount(tools), 0);
}

TEST_F(MenuText, WithoutAMenuBarTheRequestsOnlyLogAndFreeTheirSlots) {
  SetMenuItem(FourCC("File"), 0, S("Open"), 0, -1);
  CheckMenu(FourCC("File"), 1, 1);
  // Made only after the first two requests. The single item found below shows that they were not
  // kept for a later bar, and that the request for an unknown menu did not land in this one.
  NativeHandle bar = Bar("File\nOpen");
  SetMenuItem(FourCC("None"), 0, S("Open"), 0, -1);  // no such menu
  EXPECT_EQ(host::MenuItemCount(Popup(bar, 0)), 1);
  // The fixture checks that no park slot is left taken.
}

}  // namespace
}  // namespace mox
