/*
 * Creates buttons, labels, edit fields and combo boxes inside a recording dialog, then checks
 * their state, messages and pixels. Injected input is handled when PumpPendingMessages runs, so
 * each test injects, pumps and only then looks. Controls report to the dialog through WM_COMMAND,
 * with the control's id in the low half of p1, a notification code above it and the control's
 * handle in p2. They are also painted as part of the dialog, which is why pixels and update areas
 * are read from the dialog in its client coordinates.
 */
#include "host/display/controls.h"
#include "host/display/input.h"
#include "host/display/inspect.h"
#include "host/display/paint.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

constexpr host::Rgb kBlack{0, 0, 0};
// The colour that Brush::kLightGrey paints, as the owner-drawn test relies on.
constexpr host::Rgb kGrey{192, 192, 192};
constexpr host::Rgb kDarkGrey{128, 128, 128};
constexpr host::Rgb kWhite{255, 255, 255};

class Controls : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A popup without caption or border has a client area as large as its frame, so client point
    // 0,0 lies at screen point 100,100.
    dialog = Open("dialog", {100, 100, 420, 164}, host::kStylePopup | host::kStyleVisible);
    // Clears the messages and painting caused by opening the dialog before a test begins.
    host::PumpPendingMessages();
  }

  // The rectangle is in the dialog's client coordinates, with right and bottom exclusive; creation
  // wants a corner and a size, so it is converted here.
  host::WindowHandle Control(const char* class_name, uint32_t style, const char* text, host::Rect r, int32_t id) {
    host::WindowParams params;
    params.class_name = class_name;
    params.text = text;
    params.style = host::kStyleChild | host::kStyleVisible | style;
    params.x = r.left;
    params.y = r.top;
    params.width = host::RectWidth(r);
    params.height = host::RectHeight(r);
    params.parent = dialog;
    params.control_id = id;
    return host::CreateWindow(params);
  }

  // Includes every command so far, whichever control sent it; a test that needs one control must
  // look at p1 or p2.
  std::vector<Seen> Commands() const { return Of(host::WM_COMMAND); }

  host::WindowHandle dialog = 0;
};

TEST_F(Controls, KindsFollowClassAndStyle) {
  struct Case {
    const char* class_name;
    uint32_t style;
    host::ControlKind kind;
  } cases[] = {{"button", host::kButtonPush, host::ControlKind::kPushButton},
               {"button", host::kButtonDefaultPush, host::ControlKind::kPushButton},
               {"button", host::kButtonCheckBox, host::ControlKind::kCheckBox},
               {"BUTTON", host::kButtonAutoCheckBox, host::ControlKind::kAutoCheckBox},
               {"button", host::kButtonRadio, host::ControlKind::kRadioButton},
               {"button", host::kButtonGroupBox, host::ControlKind::kGroupBox},
               {"button", host::kButtonAutoRadio, host::ControlKind::kAutoRadioButton},
               {"button", host::kButtonOwnerDrawn, host::ControlKind::kOwnerDrawnButton},
               {"static", 11, host::ControlKind::kLabel},
               {"edit", 0, host::ControlKind::kEdit},
               {"combobox", 0x42, host::ControlKind::kComboBox},
               {"combobox", host::kComboDropDownList, host::ControlKind::kDropDownList}};
  int32_t id = 1;
  // The upper-case BUTTON row shows that class names match without regard to case.
  for (const Case& c : cases) {
    host::WindowHandle h = Control(c.class_name, c.style, "x", {0, 0, 10, 10}, id++);
    ASSERT_NE(h, 0);
    std::optional<host::ControlInfo> info = host::ControlOf(h);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, c.kind) << c.class_name << " " << c.style;
    EXPECT_EQ(host::ClientRect(h), (host::Rect{0, 0, 10, 10}));
  }
  // The dialog is a window but not a control, so it has no control information.
  EXPECT_FALSE(host::ControlOf(dialog));
}

TEST_F(Controls, ClicksReachTheParentAsCommands) {
  host::WindowHandle push = Control("button", host::kButtonPush, "Cancel", {252, 28, 304, 48}, 1);
  host::WindowHandle autocheck = Control("button", host::kButtonAutoCheckBox, "a", {0, 0, 20, 20}, 2);
  host::WindowHandle check = Control("button", host::kButtonCheckBox, "c", {20, 0, 40, 20}, 3);
  host::WindowHandle r1 = Control("button", host::kButtonAutoRadio, "r1", {40, 0, 60, 20}, 4);
  host::WindowHandle r2 = Control("button", host::kButtonAutoRadio, "r2", {60, 0, 80, 20}, 5);
  host::WindowHandle group = Control("button", host::kButtonGroupBox, "g", {80, 0, 100, 20}, 6);
  host::WindowHandle label = Control("static", 11, "l", {100, 0, 120, 20}, 7);
  // The automatic check box is clicked twice, first to set it and then to clear it. The group box
  // and label accept the click but send no command, so eight clicks give six commands.
  for (host::WindowHandle h : {push, autocheck, check, r1, r2, group, label, autocheck}) {
    ASSERT_TRUE(host::InjectControlClick(h));
    host::PumpPendingMessages();
  }
  std::vector<std::pair<host::WParam, host::LParam>> got;
  for (const Seen& s : Commands()) {
    EXPECT_EQ(s.window, dialog);
    got.push_back({s.p1, s.p2});
  }
  // A plain click has notification code 0, so p1 equals the bare id.
  std::vector<std::pair<host::WParam, host::LParam>> expected = {{1, push}, {2, autocheck}, {3, check},
                                                                  {4, r1},   {5, r2},        {2, autocheck}};
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(host::ButtonChecked(autocheck));  // clicked twice
  EXPECT_FALSE(host::ButtonChecked(check));      // a plain check box waits for its owner
  // Choosing r2 cleared r1, as automatic radio buttons exclude one another.
  EXPECT_FALSE(host::ButtonChecked(r1));
  EXPECT_TRUE(host::ButtonChecked(r2));
  EXPECT_TRUE(host::SetButtonChecked(check, true));
  EXPECT_TRUE(host::ButtonChecked(check));
  // A push button has no checked state to set.
  EXPECT_FALSE(host::SetButtonChecked(push, true));
  host::SetWindowEnabled(push, false);
  EXPECT_FALSE(host::InjectControlClick(push));
}

TEST_F(Controls, APressedButtonDrawsPressedUntilReleased) {
  host::WindowHandle push = Control("button", host::kButtonPush, "OK", {10, 10, 60, 30}, 1);
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(dialog, {10, 10}), kBlack);  // its frame
  EXPECT_EQ(host::PixelAt(dialog, {30, 20}), kGrey);
  // Mouse input takes screen points: client 30,20 becomes 130,120.
  host::Point screen = host::ClientToScreen(dialog, {30, 20});
  EXPECT_EQ(host::WindowAtScreenPoint(screen), push);
  ASSERT_TRUE(host::InjectMouseAtScreen(host::MouseAction::kPress, host::MouseButton::kLeft, screen));
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(dialog, {30, 20}), kDarkGrey);
  // Capture sends the later release to the button even though the pointer has left it. Without it
  // the button would stay drawn as pressed.
  EXPECT_EQ(host::MouseCapture(), push);
  EXPECT_TRUE(Of(host::WM_LBUTTONDOWN).empty());  // the control took it, not the dialog
  // The screen corner lies outside both the button and the dialog, so the press is given up and no
  // command follows.
  ASSERT_TRUE(host::InjectMouseAtScreen(host::MouseAction::kRelease, host::MouseButton::kLeft, {0, 0}));
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(dialog, {30, 20}), kGrey);
  EXPECT_TRUE(Commands().empty());  // released outside
  EXPECT_EQ(host::MouseCapture(), 0);
}

TEST_F(Controls, CheckMarksAndLabelsRedraw) {
  host::WindowHandle box = Control("button", host::kButtonCheckBox, "c", {0, 0, 40, 13}, 1);
  host::WindowHandle label = Control("static", 11, "text", {50, 0, 100, 13}, 2);
  host::PumpPendingMessages();
  // The middle of a 13 by 13 square at the control's left edge, where the check mark is drawn.
  EXPECT_EQ(host::PixelAt(dialog, {6, 6}), kWhite);
  host::SetButtonChecked(box, true);
  host::PumpPendingMessages();
  EXPECT_EQ(host::PixelAt(dialog, {6, 6}), kBlack);
  EXPECT_EQ(host::PixelAt(dialog, {0, 0}), kBlack);
  seen.clear();
  host::SetWindowText(label, "other");
  host::Rect update;
  bool erase = false;
  ASSERT_TRUE(host::GetUpdateRect(dialog, &update, &erase));
  // Only the label's own rectangle needs redrawing, and the request is recorded on the dialog.
  // Erasing is needed so that the old text does not show through.
  EXPECT_EQ(update, (host::Rect{50, 0, 100, 13}));
  EXPECT_TRUE(erase);
  EXPECT_EQ(host::WindowText(label), "other");
}

// An owner-drawn button is drawn by its parent during the parent's paint,
// here the way the progress dialog draws its bar.
TEST_F(Controls, OwnerDrawnButtonsAskTheirParentWhilePainting) {
  host::WindowHandle bar = Control("button", host::kButtonOwnerDrawn, "", {16, 12, 304, 24}, 0x4250);
  std::vector<host::DrawItem> items;
  // Runs inside the dialog's WM_PAINT. The draw item arrives as an address in p2 and is copied
  // into items, so that it can be checked after painting.
  handlers[host::WM_DRAWITEM] = [&](host::WindowHandle, host::WParam, host::LParam p2) {
    const auto& item = *reinterpret_cast<const host::DrawItem*>(p2);
    items.push_back(item);
    // A third of the width: 288 / 3 = 96, so the dark part covers 0 to 96 and the light part 96 to
    // 288.
    int32_t f = host::RectWidth(item.item) / 3;
    host::FillRect(item.dc, {item.item.left + f, item.item.top, item.item.right, item.item.bottom}, host::Brush::kLightGrey);
    host::FillRect(item.dc, {item.item.left, item.item.top, item.item.left + f, item.item.bottom}, host::Brush::kDarkGrey);
    // The frame goes last, since the fills reach the edges and would paint over it.
    host::FrameRect(item.dc, item.item, host::Brush::kBlack);
    return host::MsgResult{1};
  };
  seen.clear();
  host::PumpPendingMessages();
  EXPECT_EQ(Numbers(), (std::vector<uint32_t>{host::WM_PAINT, host::WM_DRAWITEM}));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Of(host::WM_DRAWITEM)[0].p1, 0x4250u);
  EXPECT_EQ(items[0].control_type, host::kOwnerDrawButton);
  EXPECT_EQ(items[0].control_id, 0x4250);
  EXPECT_EQ(items[0].control, bar);
  // The item's rectangle starts at 0,0: drawing is relative to the control, not to the dialog.
  EXPECT_EQ(items[0].item, (host::Rect{0, 0, 288, 12}));
  EXPECT_EQ(host::PixelAt(dialog, {16, 12}), kBlack);
  // Dialog x 66 is 50 into the bar, inside the dark 96; x 216 is 200 into it, in the light part.
  EXPECT_EQ(host::PixelAt(dialog, {16 + 50, 17}), kDarkGrey);
  EXPECT_EQ(host::PixelAt(dialog, {16 + 200, 17}), kGrey);
  EXPECT_EQ(host::PixelAt(dialog, {16 + 200, 24}), kWhite);  // below it: the dialog's own
}

TEST_F(Controls, TypingIntoAnEditField) {
  host::WindowHandle edit = Control("edit", 0, "", {0, 0, 100, 20}, 9);
  host::SetFocus(edit);
  // A key press without shift yields a lower-case character, hence "hi" and not "Hi".
  host::InjectKeyDown('H');
  host::InjectKeyUp('H');
  host::InjectChar('i');
  host::PumpPendingMessages();
  EXPECT_EQ(host::WindowText(edit), "hi");
  // The end value -1 selects through to the end of the text. The pump above must have delivered
  // "hi" first, or there would be nothing to select.
  ASSERT_TRUE(host::SetEditSelection(edit, 0, -1));
  host::InjectChar('X');
  // Character 8 is backspace. The first one removes the X that replaced the selection; the second
  // finds the field empty.
  host::InjectChar(8);
  host::InjectChar(8);
  host::InjectChar('y');
  host::PumpPendingMessages();
  EXPECT_EQ(host::WindowText(edit), "y");
  EXPECT_EQ(host::ControlOf(edit)->selection_start, 1);
  std::vector<Seen> changes = Commands();
  // One change for each of h, i, X, the two backspaces and y, so a backspace in an empty field is
  // counted too.
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_EQ(changes[0].p1, 9u | (host::WParam{host::kEditChange} << 16));
  EXPECT_EQ(changes[0].p2, edit);
}

TEST_F(Controls, ComboChoices) {
  host::WindowHandle combo = Control("combobox", host::kComboDropDownList, "", {0, 0, 100, 20}, 4);
  EXPECT_EQ(host::AddComboItem(combo, "one"), 0);
  EXPECT_EQ(host::AddComboItem(combo, "two"), 1);
  ASSERT_TRUE(host::InjectComboChoice(combo, 1));
  // Two items have indexes 0 and 1, so 2 is refused and sends no command, leaving just one below.
  EXPECT_FALSE(host::InjectComboChoice(combo, 2));
  host::PumpPendingMessages();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].p1, 4u | (host::WParam{host::kComboSelectionChange} << 16));
  EXPECT_EQ(host::ComboSelection(combo), 1);
  EXPECT_EQ(host::WindowText(combo), "two");
  // Not a combo box, so no index can be returned.
  EXPECT_EQ(host::AddComboItem(dialog, "x"), -1);
}

TEST_F(Controls, TreeTextListsControls) {
  host::WindowHandle check = Control("button", host::kButtonAutoCheckBox, "Debug", {0, 0, 80, 16}, 1);
  host::WindowHandle edit = Control("edit", 0, "abc", {0, 20, 80, 36}, 2);
  host::WindowHandle combo = Control("combobox", host::kComboDropDown, "", {0, 40, 80, 56}, 3);
  host::SetButtonChecked(check, true);
  host::SetEditSelection(edit, 1, 2);
  // The tab inside the item must come out escaped, so that the description keeps one line per
  // control.
  host::AddComboItem(combo, "a\tb");
  host::SetWindowEnabled(combo, false);
  host::PumpPendingMessages();
  // The text is compared whole. Handles count up from 1 on a freshly started display, so creating
  // the controls in another order would change it. The combo box shows selected -1 because nothing
  // was chosen.
  EXPECT_EQ(host::DescribeWindow(dialog),
            "window 1 class \"Rec\" text \"dialog\" style 0x80000000 visible active focus\n"
            "  frame 100,100,420,164 client 320x64 at 100,100 z 1\n"
            "  control 2 auto-check-box id 1 text \"Debug\" rect 0,0,80,16 visible checked\n"
            "  control 3 edit id 2 text \"abc\" rect 0,20,80,36 visible selection 1..2\n"
            "  control 4 combo-box id 3 text \"\" rect 0,40,80,56 visible disabled items [\"a\\tb\"] selected -1\n");
}

}  // namespace
}  // namespace display_test
