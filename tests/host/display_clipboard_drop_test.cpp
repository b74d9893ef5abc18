/*
 * Checks the host's single-text clipboard and its drag-and-drop delivery without a real pointer.
 * InjectDrop plays a whole drag in one call: it enters the window's target, moves over it, then
 * either drops or leaves, depending on the effect that over returned. The target writes each call
 * to a log, so the tests can compare the exact sequence.
 */
#include "host/display/clipboard.h"
#include "host/display/drop_targets.h"
#include "host/display/input.h"
#include "tests/host/display_fixture.h"

namespace display_test {
namespace {

using ClipboardAndDrops = DisplayTest;

TEST_F(ClipboardAndDrops, ClipboardKeepsOneText) {
  EXPECT_FALSE(host::ClipboardText());
  host::SetClipboardText("first");
  host::SetClipboardText("line 1\r\nline 2");
  EXPECT_EQ(host::ClipboardText(), "line 1\r\nline 2");
  host::EmptyClipboard();
  EXPECT_FALSE(host::ClipboardText());
}

// A target that takes copies over the left half of the screen and logs its calls.
host::DropTarget LoggingTarget(std::vector<std::string>* log) {
  // The callbacks hold the bare log pointer, so the log must outlive any use of the target.
  host::DropTarget t;
  t.enter = [log](const host::DropData& d, uint32_t, host::Point, uint32_t) {
    log->push_back("enter " + d.text + (d.files.empty() ? "" : d.files[0]));
    return host::kDropEffectCopy;
  };
  t.over = [log](uint32_t keys, host::Point at, uint32_t allowed) {
    log->push_back("over " + std::to_string(keys));
    // Returning no effect refuses the drop, so leave follows instead of drop.
    return at.x < 512 ? allowed & host::kDropEffectCopy : host::kDropEffectNone;
  };
  t.leave = [log] { log->push_back("leave"); };
  // Answers with more than may be allowed, to show that the caller trims the result.
  t.drop = [log](const host::DropData&, uint32_t, host::Point at, uint32_t) {
    log->push_back("drop " + std::to_string(at.x));
    return host::kDropEffectCopy | host::kDropEffectMove;
  };
  return t;
}

TEST_F(ClipboardAndDrops, InjectedDropsReachTheWindowsTarget) {
  host::WindowHandle w = Open("w", {0, 0, 1000, 300});
  std::vector<std::string> log;
  // With no target registered yet, the drop has no effect and logs nothing.
  EXPECT_EQ(host::InjectDrop(w, {"text", {}}, {10, 10}, 0, host::kDropEffectCopy), host::kDropEffectNone);
  ASSERT_TRUE(host::RegisterDropTarget(w, LoggingTarget(&log)));
  // A window holds one target at a time, and w + 9 is not a window, so both are refused.
  EXPECT_FALSE(host::RegisterDropTarget(w, LoggingTarget(&log)));
  EXPECT_FALSE(host::RegisterDropTarget(w + 9, LoggingTarget(&log)));
  EXPECT_EQ(host::InjectDrop(w, {"text", {}}, {100, 50}, host::kMouseLeft, host::kDropEffectCopy),
            host::kDropEffectCopy);  // the answer is kept within the allowed effects
  // x = 700 is past 512, so over returns none and the log ends with leave.
  EXPECT_EQ(host::InjectDrop(w, {"", {"/tmp/a.mox"}}, {700, 50}, host::kMouseLeft, 3), host::kDropEffectNone);
  EXPECT_EQ(log, (std::vector<std::string>{"enter text", "over 1", "drop 100", "enter /tmp/a.mox", "over 1",
                                           "leave"}));
  EXPECT_EQ(host::PointerPosition(), (host::Point{700, 50}));
  EXPECT_TRUE(host::RevokeDropTarget(w));
  EXPECT_FALSE(host::HasDropTarget(w));
  ASSERT_TRUE(host::RegisterDropTarget(w, LoggingTarget(&log)));
  // Destroying the window must also remove its target, without a call to RevokeDropTarget.
  host::DestroyWindow(w);
  EXPECT_FALSE(host::HasDropTarget(w));
  // The window is valid here; the target is refused because it has no callbacks.
  EXPECT_FALSE(host::RegisterDropTarget(Open("v", {0, 0, 10, 10}), host::DropTarget{}));
}

}  // namespace
}  // namespace display_test
