/*
 * Builds small menus, then checks how they are edited, attached to a window and turned into
 * WM_COMMAND messages. Choices from a menu bar and from a popup take the same route: the window is
 * told that the menu loop starts and ends, and only then does a posted command reach it through
 * the pump. A popup's choice comes either from an injected position or from an answerer callback,
 * and tracking returns once the popup is closed. The last test has a worker thread send requests
 * while the popup is open, so it depends on a strict order between the two threads.
 */
#include <atomic>

#include "host/display/input.h"
#include "host/display/inspect.h"
#include "host/display/menu_tracking.h"
#include "host/display/menus.h"
#include "host/system/threads.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

using Menus = DisplayTest;

// A bar with File (Open, a separator, Quit grayed) and Edit (Undo).
host::MenuHandle MakeBar() {
  // The creation order fixes the handles that a test on a fresh display relies on: bar 1, File 2,
  // Edit 3. Creating another menu before these, or swapping two of them, breaks the expected
  // description text.
  host::MenuHandle bar = host::CreateMenuBar();
  host::MenuHandle file = host::CreatePopupMenu();
  host::MenuHandle edit = host::CreatePopupMenu();
  host::AppendMenuItem(file, host::StringItem("Open", 3333));
  host::AppendMenuItem(file, host::SeparatorItem());
  host::MenuItem quit = host::StringItem("Quit ^Q", 3334);
  quit.grayed = true;
  host::AppendMenuItem(file, quit);
  host::AppendMenuItem(edit, host::StringItem("Undo ^Z", 3335));
  host::AppendMenuItem(bar, host::SubmenuItem("File", file));
  host::AppendMenuItem(bar, host::SubmenuItem("Edit", edit));
  return bar;
}

// File starts as Open, separator, Quit. Each edit works on the positions left by the one before,
// so the calls cannot be reordered without changing the expected text.
TEST_F(Menus, ItemsChangeByPosition) {
  host::MenuHandle bar = MakeBar();
  host::MenuItem item;
  ASSERT_TRUE(host::GetMenuItem(bar, 0, &item));
  host::MenuHandle file = item.submenu;
  EXPECT_EQ(host::SubmenuPosition(bar, file), 0);
  // After both inserts File holds Open, Save, separator, Quit, Last. Removing position 2 moves
  // Quit to 2 and Last to 3, which are the positions the state calls below use.
  EXPECT_TRUE(host::InsertMenuItem(file, 1, host::StringItem("Save", 3336)));
  EXPECT_TRUE(host::InsertMenuItem(file, 99, host::StringItem("Last", 3337)));  // appends
  EXPECT_TRUE(host::ModifyMenuItem(file, 0, host::StringItem("Open...", 3338)));
  EXPECT_TRUE(host::RemoveMenuItem(file, 2));  // the separator
  EXPECT_TRUE(host::SetMenuItemChecked(file, 1, true));
  EXPECT_TRUE(host::SetMenuItemState(file, 2, host::MenuItemState::kEnabled));
  EXPECT_TRUE(host::SetMenuItemState(file, 3, host::MenuItemState::kDisabled));
  // The 3 is the handle of the Edit popup. Passing the same handle again changes only the title,
  // and the popup keeps its Undo item.
  EXPECT_TRUE(host::ModifyMenuItem(bar, 1, host::SubmenuItem("Editing", 3)));  // rename a popup
  // Four items remain, at positions 0 to 3, so 4 is already one past the end.
  EXPECT_FALSE(host::RemoveMenuItem(file, 4));
  EXPECT_FALSE(host::SetMenuItemChecked(file, -1, true));
  // Both appends would make a cycle: File inside itself, and the bar inside a popup that it
  // already holds. The count of 4 below shows that a refused append adds nothing.
  EXPECT_FALSE(host::AppendMenuItem(file, host::SubmenuItem("Self", file)));
  EXPECT_FALSE(host::AppendMenuItem(file, host::SubmenuItem("Bar", bar)));
  EXPECT_EQ(host::MenuItemCount(file), 4);
  // An unknown handle gives -1, which tells it apart from a menu with no items.
  EXPECT_EQ(host::MenuItemCount(99), -1);
  EXPECT_EQ(host::DescribeMenu(bar),
            "menu 1 bar\n"
            "  submenu \"File\"\n"
            "    menu 2 popup\n"
            "      item 3338 \"Open...\"\n"
            "      item 3336 \"Save\" checked\n"
            "      item 3334 \"Quit ^Q\"\n"
            "      item 3337 \"Last\" disabled\n"
            "  submenu \"Editing\"\n"
            "    menu 3 popup\n"
            "      item 3335 \"Undo ^Z\"\n");
  EXPECT_TRUE(host::DestroyMenu(bar));
  EXPECT_FALSE(host::IsMenu(file));  // with its submenus
}

TEST_F(Menus, AMenuBarTakesClientHeight) {
  host::WindowHandle w = Open("w", {0, 0, 300, 200});
  host::Rect before = host::ClientRect(w);
  // Forgets any WM_SIZE sent while the window opened, so the single one counted below comes from
  // attaching the bar.
  seen.clear();
  host::MenuHandle bar = MakeBar();
  ASSERT_TRUE(host::SetWindowMenu(w, bar));
  EXPECT_EQ(host::WindowMenu(w), bar);
  // The bar takes 20 pixels from the height of the client area, which is why the window is also
  // told its new size.
  EXPECT_EQ(host::ClientRect(w).bottom, before.bottom - 20);
  ASSERT_EQ(Of(host::WM_SIZE).size(), 1u);
  EXPECT_TRUE(host::RedrawMenuBar(w));
  // Attaching the bar does not count as a redraw; only the explicit call does.
  EXPECT_EQ(host::MenuBarRedraws(w), 1);
  // A popup is refused as a window's menu; it has to be a menu bar.
  EXPECT_FALSE(host::SetWindowMenu(w, host::CreatePopupMenu()));
}

TEST_F(Menus, MenuCommandsPassThroughTheMenuLoop) {
  host::WindowHandle w = Open("w", {0, 0, 300, 200}, host::kStyleOverlappedWindow | host::kStyleVisible, 0, MakeBar());
  host::PumpPendingMessages();
  // A grayed item still runs through the menu loop but posts no command, while an id that is in no
  // menu causes no messages at all.
  struct Case {
    int32_t id;
    bool posted;
    std::vector<uint32_t> messages;
  } cases[] = {
      {3335, true, {host::WM_ENTERMENULOOP, host::WM_EXITMENULOOP, host::WM_COMMAND}},
      {3334, false, {host::WM_ENTERMENULOOP, host::WM_EXITMENULOOP}},  // grayed
      {4000, false, {}},                                                // no such item
  };
  for (const Case& c : cases) {
    seen.clear();
    EXPECT_EQ(host::InjectMenuCommand(w, c.id), c.posted) << c.id;
    host::PumpPendingMessages();
    EXPECT_EQ(Numbers(), c.messages) << c.id;
    if (c.posted) {
      EXPECT_EQ(Of(host::WM_COMMAND)[0].p1, static_cast<host::WParam>(c.id));
      EXPECT_EQ(Of(host::WM_COMMAND)[0].p2, 0);
      // A p1 of 0 marks a loop started from the menu bar; the popup test below expects 1.
      EXPECT_EQ(Of(host::WM_ENTERMENULOOP)[0].p1, 0u);
    }
  }
}

// A popup of the lines Cut, "-", Paste, line i with the id 3333 - i.
host::MenuHandle MakePopup() {
  host::MenuHandle popup = host::CreatePopupMenu();
  host::AppendMenuItem(popup, host::StringItem("Cut", 3333 - 1));
  host::AppendMenuItem(popup, host::SeparatorItem());
  host::AppendMenuItem(popup, host::StringItem("Paste", 3333 - 3));
  return popup;
}

TEST_F(Menus, PopupChoicesArriveLaterAsCommands) {
  host::WindowHandle main = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  struct Case {
    int32_t choice;  // the position injected
    int32_t line;    // the line WM_COMMAND names (3333 - p1), 0 for none
  } cases[] = {{2, 3}, {0, 1}, {-1, 0}, {1, 0}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    host::MenuHandle popup = MakePopup();
    seen.clear();
    // The choice is injected first because tracking runs its own loop and returns only when the
    // popup is closed; the choice waits there for it.
    host::InjectPopupChoice(c.choice);
    ASSERT_TRUE(host::TrackPopupMenu(popup, host::kPopupCentreAlign, {200, 150}, main));
    // The popup can be destroyed before the pump, since the posted command carries only the item's
    // id.
    host::DestroyMenu(popup);
    // Both loop messages have arrived by the time tracking returns, but the command is still
    // queued and is delivered by the pump below.
    EXPECT_EQ(Numbers(), (std::vector<uint32_t>{host::WM_ENTERMENULOOP, host::WM_EXITMENULOOP}));
    EXPECT_EQ(Of(host::WM_ENTERMENULOOP)[0].p1, 1u);
    host::PumpPendingMessages();
    std::vector<Seen> commands = Of(host::WM_COMMAND);
    if (c.line) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(3333 - static_cast<int32_t>(commands[0].p1), c.line);
    } else {
      EXPECT_TRUE(commands.empty());  // a cancel: only the end of the menu loop
    }
    EXPECT_EQ(host::TrackedPopups().back().chosen, c.line ? c.choice : -1);
  }
  std::vector<host::PopupRecord> popups = host::TrackedPopups();
  ASSERT_EQ(popups.size(), 5u);
  // The record holds the text of the menu as it was when shown; the popup itself has been
  // destroyed since.
  EXPECT_EQ(popups[0].items, "menu 1 popup\n  item 3332 \"Cut\"\n  separator\n  item 3330 \"Paste\"\n");
  EXPECT_EQ(popups[0].at, (host::Point{200, 150}));
  EXPECT_EQ(popups[0].owner, main);
  // Tracking is refused for a menu that is not a popup, and for an owner that is not a window.
  EXPECT_FALSE(host::TrackPopupMenu(host::CreateMenuBar(), 0, {0, 0}, main));
  EXPECT_FALSE(host::TrackPopupMenu(MakePopup(), 0, {0, 0}, main + 50));
}

TEST_F(Menus, WithoutAChoiceAPopupIsCancelledOrAnswered) {
  host::WindowHandle main = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  // No choice is injected and no answerer is set, so the popup is cancelled instead of waiting for
  // ever.
  ASSERT_TRUE(host::TrackPopupMenu(MakePopup(), 0, {0, 0}, main));
  host::PumpPendingMessages();
  EXPECT_TRUE(Of(host::WM_COMMAND).empty());
  // The answerer returns a position to choose, -1 to cancel, or an empty optional to leave the
  // popup open, as the next test does. This one looks for the text "Paste", finds it at position 2
  // and so causes the command 3330.
  host::SetPopupAnswerer([](host::MenuHandle popup, host::Point) -> std::optional<int32_t> {
    for (int32_t i = 0; i < host::MenuItemCount(popup); ++i) {
      host::MenuItem item;
      if (host::GetMenuItem(popup, i, &item) && item.text == "Paste") return i;
    }
    return -1;
  });
  ASSERT_TRUE(host::TrackPopupMenu(MakePopup(), 0, {0, 0}, main));
  host::PumpPendingMessages();
  ASSERT_EQ(Of(host::WM_COMMAND).size(), 1u);
  EXPECT_EQ(Of(host::WM_COMMAND)[0].p1, 3330u);
}

// While a popup stays open the GUI thread keeps running requests that a
// worker sends; the worker's choice then closes it.
TEST_F(Menus, AnOpenPopupKeepsRunningWorkerRequests) {
  host::WindowHandle main = Open("main", {0, 0, 100, 32}, host::kStyleOverlappedWindow);
  // An empty answer keeps the popup open until the worker injects its choice.
  host::SetPopupAnswerer([](host::MenuHandle, host::Point) { return std::optional<int32_t>(); });
  int32_t requests_while_open = 0;
  // Runs on the GUI thread, so a plain counter is enough. It adds 1 only if the popup is open at
  // that moment, and the 5 it returns goes back to the waiting worker.
  handlers[host::kFirstGuiRequest] = [&](host::WindowHandle, host::WParam, host::LParam) {
    requests_while_open += host::PopupOpen();
    return host::MsgResult{5};
  };
  std::atomic<int32_t> answers{0};
  host::ThreadHandle worker = host::CreateSuspendedThread([&] {
    // Each send blocks until the GUI thread has answered, so the choice that closes the popup
    // cannot overtake a request. Three answers of 5 make the 15 checked below.
    for (int32_t i = 0; i < 3; ++i) answers += static_cast<int32_t>(host::SendMessage(main, host::kFirstGuiRequest, 0, 0));
    host::InjectPopupChoice(2);
  });
  // The worker is resumed only here, from within the tracking call, so that none of its requests
  // can run before the menu loop has begun.
  handlers[host::WM_ENTERMENULOOP] = [&](host::WindowHandle, host::WParam, host::LParam) {
    EXPECT_TRUE(host::ResumeThread(worker));
    return host::MsgResult{0};
  };
  ASSERT_TRUE(host::TrackPopupMenu(MakePopup(), 0, {0, 0}, main));
  // The worker uses this test's locals by reference, so it has to end before they are read and
  // before the test returns.
  ASSERT_TRUE(host::JoinThread(worker));
  EXPECT_EQ(requests_while_open, 3);
  EXPECT_EQ(answers.load(), 15);
  EXPECT_FALSE(host::PopupOpen());
  host::PumpPendingMessages();
  ASSERT_EQ(Of(host::WM_COMMAND).size(), 1u);
  EXPECT_EQ(Of(host::WM_COMMAND)[0].p1, 3330u);
}

}  // namespace
}  // namespace display_test
