/*
 * Runs modal dialogs from a small template and checks how they are laid out, how they end and what
 * they leave behind, then checks how message box styles map to buttons. DialogBox blocks until the
 * dialog ends, so each test hands Run a callback that acts on the open dialog by clicking, posting
 * a message or quitting. The dialog procedure records what arrives and turns a command into the
 * dialog's result. The template must be registered under its id before Run, and the owner window
 * must exist.
 */
#include "host/answers/dialog_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "host/display/controls.h"
#include "host/display/input.h"
#include "host/answers/message_box.h"

namespace {

using display_test::DisplayTest;

constexpr int32_t kTestDialog = 7;

// Positions and sizes are in dialog units, not pixels. Each item gives class, text, id and style,
// then x, y, width and height.
host::DialogTemplate TwoButtons() {
  return host::DialogTemplate{host::kStylePopup | host::kStyleCaption,
                              10,
                              20,
                              100,
                              40,
                              "Pick",
                              {{"static", "Text", 50, 0, 4, 4, 92, 10},
                               {"button", "OK", host::kDialogOk, host::kButtonDefaultPush, 4, 20, 40, 14},
                               {"button", "Cancel", host::kDialogCancel, host::kButtonPush, 56, 20, 40, 14}}};
}

// A dialog procedure that ends the dialog with the command's id and keeps
// every message number it saw.
class DialogBoxTest : public DisplayTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it starts the display and registers the window class
    // that Open needs.
    DisplayTest::SetUp();
    host::SetDialogResource(kTestDialog, TwoButtons());
    owner_ = Open("Owner", {100, 100, 400, 300});
  }
  void TearDown() override {
    host::RemoveDialogResource(kTestDialog);
    DisplayTest::TearDown();
  }

  host::MsgResult Run(const host::DialogOpened& opened) {
    // The procedure captures this, which is sound because DialogBox returns only after the dialog
    // has ended. The 42 is the init parameter and arrives as p2 of WM_INITDIALOG.
    return host::DialogBox(
        kTestDialog, owner_,
        [this](host::WindowHandle dialog, uint32_t message, host::WParam p1, host::LParam p2) -> host::MsgResult {
          dialog_messages.push_back(message);
          if (message == host::WM_INITDIALOG) {
            init_param = p2;
            owner_enabled_at_init = host::IsWindowEnabled(owner_);
          }
          // The low 16 bits of p1 hold the id of the control; the bits above can carry a
          // notification code and must not reach the result.
          if (message == host::WM_COMMAND) return host::EndDialog(dialog, static_cast<host::MsgResult>(p1 & 0xFFFF));
          return 0;
        },
        42, opened);
  }

  host::WindowHandle owner_ = 0;
  std::vector<uint32_t> dialog_messages;
  host::LParam init_param = 0;
  // Sampled inside WM_INITDIALOG, to be compared with the owner's state once the dialog is
  // running.
  bool owner_enabled_at_init = false;
};

TEST_F(DialogBoxTest, TheDialogIsBuiltFromItsTemplateAndRunsUntilEnded) {
  host::WindowHandle shown = 0;
  bool owner_enabled = true;
  EXPECT_EQ(Run([&](host::WindowHandle dialog) {
              shown = dialog;
              owner_enabled = host::IsWindowEnabled(owner_);
              EXPECT_TRUE(host::DialogRunning(dialog));
              // Dialog units: x a quarter of 6 pixels, y an eighth of 13.
              EXPECT_EQ(host::ClientRect(dialog), (host::Rect{0, 0, 150, 65}));
              host::Point origin = host::ClientToScreen(dialog, {0, 0});
              // The template's 10, 20 become 10 * 6 / 4 = 15 and 20 * 13 / 8 = 32 after
              // truncation, counted from the owner's client corner.
              EXPECT_EQ(origin, host::ClientToScreen(owner_, {15, 32}));
              host::WindowHandle ok = host::ChildWithId(dialog, host::kDialogOk);
              // Size is scaled apart from position: the height 14 * 13 / 8 truncates to 22, so the
              // bottom is 32 + 22 = 54. Scaling the bottom edge 34 directly would give 55.
              EXPECT_EQ(host::ControlOf(ok)->rect, (host::Rect{6, 32, 66, 54}));
              EXPECT_TRUE(host::InjectControlClick(host::ChildWithId(dialog, host::kDialogCancel)));
            }),
            host::kDialogCancel);
  EXPECT_EQ(init_param, 42);
  // The owner is disabled only after initialisation, so the procedure still sees it enabled.
  EXPECT_TRUE(owner_enabled_at_init);
  EXPECT_FALSE(owner_enabled);            // modal to its owner while it runs
  EXPECT_TRUE(host::IsWindowEnabled(owner_));  // and enabled again
  EXPECT_FALSE(host::IsWindow(shown));
  EXPECT_FALSE(host::DialogRunning(shown));
  ASSERT_FALSE(dialog_messages.empty());
  EXPECT_EQ(std::count(dialog_messages.begin(), dialog_messages.end(), host::WM_INITDIALOG), 1);
}

TEST_F(DialogBoxTest, ClosingTheDialogCancelsIt) {
  // The procedure just returns 0 for WM_CLOSE, so the cancel result comes from the dialog's own
  // default handling.
  EXPECT_EQ(Run([](host::WindowHandle dialog) { host::PostMessage(dialog, host::WM_CLOSE, 0, 0); }),
            host::kDialogCancel);
}

TEST_F(DialogBoxTest, AQuitEndsTheDialogWithZeroAndIsPostedAgain) {
  EXPECT_EQ(Run([](host::WindowHandle) { host::PostQuit(3); }), 0);
  host::Message m;
  // The dialog's loop has used up the quit, so it must be posted again for the outer loop to stop
  // as well. NextMessage returns false for it but still fills in m.
  EXPECT_FALSE(host::NextMessage(&m));
  EXPECT_EQ(m.message, host::WM_QUIT);
}

TEST_F(DialogBoxTest, ADialogThatCannotBeMadeGivesMinusOneWithoutInitialising) {
  bool opened = false;
  host::RemoveDialogResource(kTestDialog);
  EXPECT_EQ(Run([&](host::WindowHandle) { opened = true; }), -1);
  host::DialogTemplate broken = TwoButtons();
  // The bad item comes last, after parts that can be built, so this failure differs from the
  // missing template above.
  broken.items.push_back({"no such class", "", 9, 0, 0, 0, 10, 10});
  host::SetDialogResource(kTestDialog, broken);
  EXPECT_EQ(Run([&](host::WindowHandle) { opened = true; }), -1);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(dialog_messages.empty());
  // Only the owner is left: the failed attempt must not leave a partly built dialog behind.
  EXPECT_EQ(host::ZOrder(), std::vector<host::WindowHandle>{owner_});
}

struct BoxCase {
  uint32_t style;
  std::vector<host::AlertButton> buttons;
  host::AlertButton default_button;
};

TEST(MessageBoxQuestion, TheStyleChoosesTheButtonsAndTheDefault) {
  using host::AlertButton;
  // A default button beyond the set falls back to the first: yes/no with default 3 gives yes.
  const BoxCase cases[] = {
      {host::kBoxOk, {AlertButton::kOk}, AlertButton::kOk},
      {host::kBoxOkCancel | host::kBoxDefaultButton2, {AlertButton::kOk, AlertButton::kCancel}, AlertButton::kCancel},
      {host::kBoxYesNo, {AlertButton::kYes, AlertButton::kNo}, AlertButton::kYes},
      {host::kBoxYesNo | host::kBoxDefaultButton2 | host::kBoxIconQuestion, {AlertButton::kYes, AlertButton::kNo},
       AlertButton::kNo},
      {host::kBoxYesNoCancel | host::kBoxDefaultButton3, {AlertButton::kYes, AlertButton::kNo, AlertButton::kCancel},
       AlertButton::kCancel},
      {host::kBoxYesNo | host::kBoxDefaultButton3, {AlertButton::kYes, AlertButton::kNo}, AlertButton::kYes},
      {0x5, {AlertButton::kOk}, AlertButton::kOk},  // a set not built: OK alone
  };
  for (const BoxCase& c : cases) {
    host::MessageQuestion q = host::MessageBoxQuestion({0, "Text", "Caption", c.style, 0});
    EXPECT_EQ(q.buttons, c.buttons) << std::hex << c.style;
    EXPECT_EQ(q.default_button, c.default_button) << std::hex << c.style;
  }
}

}  // namespace
