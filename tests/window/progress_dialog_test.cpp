/*
 * Drives the progress dialog from a worker process, as a long job would, and inspects the
 * resulting window, controls and pixels from the test's thread. There is one dialog: NewProgress
 * fills it or reuses it, and ProgressMsg and ProgressBar update it. Both updates return the dialog
 * while it is up and null once it was cancelled or ended, which is how the job learns that it
 * should stop. EndProgress hides the dialog and gives up the topmost place.
 */
#include "window/widgets/progress_dialog.h"

#include <gtest/gtest.h>

#include "host/display/colour_cube.h"
#include "host/display/display_windows.h"
#include "host/display/inspect.h"
#include "host/display/input.h"
#include "host/display/paint.h"
#include "runtime/platform/request_log.h"
#include "tests/runtime/log_recorder.h"
#include "window/windows/stack_rect.h"
#include "window/widgets/widget_classes.h"
#include "window/widgets/widget_find.h"
#include "golden_png.h"
#include "widgets_fixture.h"

namespace mox {
namespace {

using testing::S;

class Progress : public testing::WidgetsTest {
 protected:
  static Widgit* Find(int32_t id) { return FindThisWgt(id, nullptr, ProgressDialog()); }
  static Dial* Bar() { return static_cast<Dial*>(Find(FourCC("PrgB"))); }
  static std::string LabelText() {
    std::string text = testing::ControlText(Find(FourCC("Labl"))->handle);
    // Trailing blanks are cut before comparing. For a text of blanks only, find_last_not_of gives
    // npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The dialog calls run on this worker, so the window work has to reach the GUI side as requests;
  // the redraw test below counts those.
  testing::Worker splitter_;
};

TEST_F(Progress, TheDialogHasItsBarLabelAndCancelButton) {
  WindInfo* d = splitter_.Run([] { return NewProgress(4, S("Splitting")); });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, ProgressDialog());
  EXPECT_EQ(d->kind, FourCC("Dlog"));
  EXPECT_EQ(d->id, FourCC("PrgB"));
  EXPECT_EQ(d->owner_code, FourCC("Sys!"));
  EXPECT_EQ(d->widget_counter, FourCC("PrgB"));
  EXPECT_EQ(d->flags, 0x20002004 | kWinVisible | kWinActive);
  EXPECT_EQ(d->top, 768 / 4);
  // Centred across a width of 1024: 512 less half of the dialog's 320 gives 352. The top lies a
  // quarter down a height of 768, at 192.
  EXPECT_EQ(d->left, 1024 / 2 - 160);
  EXPECT_EQ(host::ClientRect(d->handle), (host::Rect{0, 0, 320, 64}));
  EXPECT_EQ(Gui().topmost.load(), d->handle);
  EXPECT_TRUE(host::IsWindowVisible(d->handle));
  Dial* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum, 4);
  EXPECT_EQ(bar->position, 0);
  EXPECT_EQ(bar->flags, 1);
  EXPECT_EQ(host::ControlOf(bar->handle)->kind, host::ControlKind::kOwnerDrawnButton);
  EXPECT_EQ(host::ControlOf(bar->handle)->rect, (host::Rect{16, 12, 304, 24}));
  EXPECT_EQ(LabelText(), "Splitting");
  Widgit* button = Find(0);
  // The button is picked by its kind; the loop has no break, so the last 'Butn' child would win if
  // there were several.
  for (Widgit* w = d->first_child; w != nullptr; w = w->next_sibling) {
    if (w->kind == FourCC("Butn")) button = w;
  }
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->flags, 0x2000C009);
  EXPECT_EQ(testing::ControlText(button->handle), "Cancel");
  EXPECT_EQ(host::ControlOf(button->handle)->rect, (host::Rect{252, 28, 304, 48}));
}

TEST_F(Progress, TheBarAndTheLabelFollowTheSplitter) {
  WindInfo* d = splitter_.Run([] { return NewProgress(4, nullptr); });
  EXPECT_EQ(host::WindowText(d->handle), "Progress...");
  EXPECT_EQ(splitter_.Run([d] { return ProgressMsg(d, 1, S("ntgoal")); }), d);
  EXPECT_EQ(Bar()->position, 1);
  EXPECT_EQ(LabelText(), "ntgoal");
  // The same value and text again ask for no redraw: no request goes out.
  {
    testing::LogRecorder log;
    // Logging is on only around the two updates, so requests from building the dialog don't count.
    SetRequestLogSwitch(true);
    // The text differs from the label only in case and still counts as the same, so this call must
    // send nothing.
    EXPECT_EQ(splitter_.Run([d] { return ProgressMsg(d, 1, S("NTGOAL")); }), d);
    EXPECT_EQ(splitter_.Run([d] { return ProgressBar(d, 2); }), d);
    SetRequestLogSwitch(false);
    std::vector<std::string> requests;
    for (const std::string& line : log.lines()) {
      // Only the part before the first comma is kept, so the comparison doesn't depend on the
      // request's arguments.
      if (line.rfind("-->Gooy ", 0) == 0) requests.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(requests, (std::vector<std::string>{"-->Gooy Wrkr 2102"})) << "only the bar's invalidation";
  }
  EXPECT_EQ(Bar()->position, 2);
  // A second dialog is the same one: a new maximum, the bar back at 0.
  EXPECT_EQ(splitter_.Run([] { return NewProgress(9, S("Again")); }), d);
  EXPECT_EQ(Bar()->maximum, 9);
  EXPECT_EQ(Bar()->position, 0);
  EXPECT_EQ(LabelText(), "Again");
  EXPECT_EQ(host::WindowText(d->handle), "Again");
}

TEST_F(Progress, ACancelClickHidesTheDialogAndTheNextUpdateSaysSo) {
  WindInfo* d = splitter_.Run([] { return NewProgress(10, S("Splitting")); });
  // Handles what creating the dialog left queued, so that the pump after the click has only the
  // click's effects to deal with.
  host::PumpPendingMessages();
  Widgit* button = nullptr;
  for (Widgit* w = d->first_child; w != nullptr; w = w->next_sibling) {
    if (w->kind == FourCC("Butn")) button = w;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(host::InjectControlClick(button->handle));
  host::PumpPendingMessages();
  EXPECT_FALSE(host::IsWindowVisible(d->handle));
  EXPECT_EQ(d->flags & kWinVisible, 0);
  // The refused update must also leave the bar alone: it stays at 0, not 3.
  EXPECT_EQ(splitter_.Run([d] { return ProgressMsg(d, 3, S("more")); }), nullptr);
  EXPECT_EQ(Bar()->position, 0);
  // EndProgress hides it too and lets go of the top place.
  splitter_.Run([] { return NewProgress(10, S("Once more")); });
  // An earlier cancel does not stick: the next NewProgress shows the same dialog again.
  EXPECT_NE(d->flags & kWinVisible, 0);
  splitter_.Run([d] {
    EndProgress(d);
    return 0;
  });
  EXPECT_EQ(Gui().topmost.load(), 0);
  EXPECT_EQ(splitter_.Run([d] { return ProgressBar(d, 1); }), nullptr);
}

// The filled length is n x position / maximum, rounded down and held to n: 1 of 3 gives 96 of 288,
// and 5 of 3 stays at 288. A maximum of zero or less gives 0 instead of a division. In the last
// row the product is 576,000,000,000, and dividing by 2,100,000,000 gives 274.
TEST_F(Progress, TheBarsFillIsScaledWith64BitIntermediates) {
  WindInfo* d = splitter_.Run([] { return NewProgress(3, nullptr); });
  const struct {
    int32_t value, maximum, n, filled;
  } cases[] = {
      {1, 3, 288, 96},  {2, 3, 288, 192},          {3, 3, 288, 288},
      {5, 3, 288, 288}, {1, 0, 288, 0},            {1, -4, 288, 0},
      {0, 3, 288, 0},   {2000000000, 2100000000, 288, 274},  // n x value passes 32 bits
  };
  for (const auto& c : cases) {
    // The fields are set directly, which tests the scaling alone without any request or redraw.
    Bar()->position = c.value;
    Bar()->maximum = c.maximum;
    EXPECT_EQ(ProgBarScale(d, c.n), c.filled) << c.value << "/" << c.maximum;
  }
  EXPECT_EQ(ProgBarScale(nullptr, 288), 0);
}

TEST_F(Progress, ThePngDumpShowsTheBarFilledToItsValue) {
  WindInfo* d = splitter_.Run([] { return NewProgress(4, S("Splitting")); });
  splitter_.Run([d] { return ProgressMsg(d, 1, S("ntgoal")); });
  // The pixels are read from the window, so the pending paint has to be handled first.
  host::PumpPendingMessages();
  // The bar's 288 inner pixels: a quarter dark, the rest light, in a black frame.
  host::Rgb dark = *host::PixelAt(d->handle, {16 + 10, 18});
  host::Rgb light = *host::PixelAt(d->handle, {16 + 100, 18});
  EXPECT_NE(dark, light);
  // A quarter of 288 is 72, so offsets 0 to 71 are dark. Checking 71 and 73 catches a fill that is
  // off by more than one pixel.
  EXPECT_EQ(*host::PixelAt(d->handle, {16 + 71, 18}), dark);
  EXPECT_EQ(*host::PixelAt(d->handle, {16 + 73, 18}), light);
  EXPECT_EQ(*host::PixelAt(d->handle, {16, 12}), host::ColourCubeColour(0));
  EXPECT_TRUE(testing::MatchesGoldenPng(d->handle, "progress_dialog.png"));
}

}  // namespace
}  // namespace mox
