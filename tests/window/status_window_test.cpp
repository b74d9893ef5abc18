#include "window/widgets/status_window.h"

#include <gtest/gtest.h>

#include "host/display/display_windows.h"
#include "host/display/menus.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/window_props.h"
#include "window/requests/async_msg.h"
#include "window/requests/requests.h"
#include "golden_png.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class StatusWindow : public testing::WidgetsTest {
 protected:
  // The text its control shows, without the blanks a label's text gets.
  static std::string LabelText() {
    WindInfo* w = StatWindow();
    if (w == nullptr || w->first_child == nullptr) return "<none>";
    std::string text = testing::ControlText(w->first_child->handle);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  testing::Worker worker_;
};

TEST_F(StatusWindow, TheFirstLineOpensTheWindowWithTheTextInItsLabel) {
  worker_.Run([] {
    StatusMsg(S("Reading the grammar"));
    return 0;
  });
  WindInfo* w = StatWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->id, FourCC("Stat"));
  EXPECT_EQ(w->kind, FourCC("Wind"));
  EXPECT_EQ(w->owner_code, testing::kWorkerCode);
  EXPECT_EQ(testing::Chars(w->text), "Status");
  EXPECT_EQ(w->top, 48);
  EXPECT_EQ(w->left, 512);  // half of the 1024 pixels of the screen
  EXPECT_EQ(w->bottom, 68);
  EXPECT_EQ(w->right, 768);
  EXPECT_EQ(host::ClientRect(w->handle), (host::Rect{0, 0, 256, 20}));
  EXPECT_TRUE(host::IsWindowVisible(w->handle));
  ASSERT_NE(w->first_child, nullptr);
  Widgit* label = w->first_child;
  EXPECT_EQ(label->kind, FourCC("Labl"));
  EXPECT_EQ(label->bottom, 20);
  EXPECT_EQ(label->right, 256);
  EXPECT_EQ(testing::Chars(label->text), "Reading the grammar");
  EXPECT_EQ(testing::ControlText(label->handle), "Reading the grammar" + std::string(64, ' '));
  EXPECT_EQ(worker_.Run([] { return StatShownQ(); }), 1);
  // Without a menu bar the status window brings the program's own.
  ASSERT_NE(MenuBarWindow(), nullptr);
  EXPECT_EQ(host::WindowMenu(w->handle), MenuBarWindow()->handle);
  host::MenuItem info;
  ASSERT_TRUE(host::GetMenuItem(MenuBarWindow()->handle, 2, &info));
  EXPECT_EQ(info.text, "Info");
}

TEST_F(StatusWindow, PercentagesOfTheMaximum) {
  const struct {
    int32_t maximum, n;
    const char* shown;
  } cases[] = {
      {200, 50, "25% text"},
      {20000000, 5000000, "25% text"},  // from the values shifted right by 18: 19 * 100 / 76
      {40000, 10000, "25% text"},       // shifted right by 8: 39 * 100 / 156
      {3, 1, "33% text"},
      {10, 11, "text"},  // above the maximum
      {10, 0, "text"},
  };
  for (const auto& c : cases) {
    worker_.Run([&] {
      SysStatus* status = StatusInstance();
      if (status == nullptr) {
        StatusMsg(S("first"));
        status = StatusInstance();
      }
      status->ShowStat(nullptr, -c.maximum);
      return status->ShowStat(S("text"), c.n);
    });
    EXPECT_EQ(LabelText(), c.shown) << c.maximum << " " << c.n;
  }
  // No maximum yet shows no percentage.
  StatusInstance()->max_progress = 0;
  worker_.Run([] { return StatusInstance()->ShowStat(S("plain"), 5); });
  EXPECT_EQ(LabelText(), "plain");
}

TEST_F(StatusWindow, ANullLineShowsTheLastTextAgain) {
  worker_.Run([] {
    StatusMsg(S("last"));
    StatusMsg(nullptr);
    return 0;
  });
  EXPECT_EQ(LabelText(), "last");
}

TEST_F(StatusWindow, HiddenItShowsAgainAtTheSamePlace) {
  worker_.Run([] {
    StatusMsg(S("one"));
    return 0;
  });
  WindInfo* w = StatWindow();
  EXPECT_EQ(worker_.Run([] {
              HideStatus();
              return StatShownQ();
            }),
            0);
  EXPECT_FALSE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(StatusInstance()->text, nullptr);
  worker_.Run([] {
    StatusMsg(S("two"));
    return 0;
  });
  EXPECT_EQ(StatWindow(), w);
  EXPECT_TRUE(host::IsWindowVisible(w->handle));
  EXPECT_EQ(w->top, 48);
  EXPECT_EQ(LabelText(), "two");
}

TEST_F(StatusWindow, TheTitleChangesAndComesBack) {
  worker_.Run([] {
    StatusMsg(S("busy"));
    StatusInstance()->SetStatTitle(S("Splitting"));
    return 0;
  });
  WindInfo* w = StatWindow();
  EXPECT_EQ(host::WindowText(w->handle), "Splitting");
  worker_.Run([] {
    HideStatus();
    return 0;
  });
  EXPECT_EQ(host::WindowText(w->handle), "Status");
  EXPECT_EQ(StatusInstance()->title, nullptr);
}

TEST_F(StatusWindow, TheTwoCancelKeysHoldTheLineBack) {
  ReadModifierKeys();
  SetModifierWord(0x280000);  // the application key and Escape
  EXPECT_EQ(worker_.Run([] {
              StatusMsg(S("held"));
              return StatShownQ();
            }),
            0);
  EXPECT_EQ(StatWindow(), nullptr);
}

// Control requests that are refused: the window cannot show a line. The
// widgets they carried, which the window's close tears off, are kept here.
std::vector<Widgit*> refused;
void RefuseControls(int32_t, Event* record) {
  refused.push_back(TakeGooWidget().get());
  TakeGooRect();
  ReleaseLock(NamedLock::kGooLok);
  record->value = 0;
}

TEST_F(StatusWindow, AWindowWithoutItsLabelIsClosedAndForgotten) {
  ASSERT_TRUE(SetGuiRequestHandler(kReqNewControl, &RefuseControls));
  WindInfo* live = worker_.Run([] {
    StatusMsg(S("lost"));
    return FindDocWindow(WindowIdRef(FourCC("Stat")));
  });
  EXPECT_EQ(live, nullptr);  // closed: no longer a live window
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(StatWindow(), nullptr);
  WindInfo* closed = DeferredWindows();
  ASSERT_NE(closed, nullptr);  // kept for reuse: it shows the menu bar
  EXPECT_EQ(closed->id, FourCC("Stat"));
  EXPECT_EQ(closed->first_child, nullptr);
  SetGuiRequestHandler(kReqNewControl, nullptr);
  RegisterWindowRequests();
  worker_.Run([] {
    StatusMsg(S("found"));
    return 0;
  });
  ASSERT_NE(StatWindow(), nullptr);
  EXPECT_NE(StatWindow(), closed);  // its 5 seconds have not passed
  EXPECT_EQ(LabelText(), "found");
  for (Widgit* w : refused) delete w;
  refused.clear();
}

TEST_F(StatusWindow, EachChangeOfTheTextIsALineOnStandardError) {
  ::testing::internal::CaptureStderr();
  worker_.Run([] {
    StatusMsg(S("first line"));
    StatusMsg(nullptr);  // no change
    StatusMsg(S("second\nline"));
    return 0;
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first line\nsecond line\n");
}

// The host draws no control text yet: the window's image is its plain grey
// strip, the label's text being checked in the control itself.
TEST_F(StatusWindow, ThePngDumpIsThePlainGreyStripUntilTextIsDrawn) {
  worker_.Run([] {
    StatusMsg(S("Parsing"));
    return 0;
  });
  host::PumpPendingMessages();
  EXPECT_TRUE(testing::MatchesGoldenPng(StatWindow()->handle, "status_window.png"));
  EXPECT_FALSE(testing::MatchesGoldenPng(StatWindow()->handle, "progress_dialog.png"));  // the comparison can fail
}

}  // namespace
}  // namespace mox
