// The status window: one line of text in a small window in which any process
// shows what the program is doing ("25% " + text with a progress). The first
// line makes the one SysStatus instance and its window; without a menu bar
// yet, the program's fallback menu bar comes first. All window work goes to
// the GUI thread through requests.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"
#include "window/windows/framework_classes.h"

namespace mox {

constexpr int32_t kSysStatusCode = 36;
constexpr int32_t kSysStatusWords = 6;
extern const ClassBlock kSysStatusBlock;

// The status window's place: 20 pixels high and 256 wide, 48 from the top,
// its left edge in the middle of the screen.
constexpr int32_t kStatusTop = 48;
constexpr int32_t kStatusHeight = 20;
constexpr int32_t kStatusWidth = 256;

// The menu text of the program's menu bar when the status window comes first.
extern const char kFallbackMenuText[];

class SysStatus : public StatusCallBack {
 public:
  SysStatus();

  // Shows the text (null: the last one again) in the window, made on first
  // use; a negative n sets the maximum to -n, a positive n up to the maximum
  // puts its percentage in front ("25% "). Does nothing (1) while the two
  // cancel keys are held, or when no window or label can be made (a window
  // without its label is closed again). 0 when shown.
  int32_t ShowStat(Ref<Str> text, int32_t n) override;
  WindInfo* StatWindow() override;
  // The window's title (null: "Status"), unless it is the stored one.
  void SetStatTitle(Ref<Str> title) override;
  // Hides the window, puts the default title back and forgets the text; the
  // window and the maximum stay for the next line.
  void ShutDownStat() override;

  int32_t word5 = 0;  // 5: not used
};

// Shows the text (consumed) in the status window, making the instance on
// first use.
void StatusMsg(Ref<Str> text);

// 1 when the status window exists and is visible, else 0.
int32_t StatShownQ();

// Hides the status window (ShutDownStat), if there is one.
void HideStatus();

// The status window (no new reference), or null.
WindInfo* StatWindow();

// The instance, null before the first line.
SysStatus* StatusInstance();

// Logs the instance's maximum, text and window id (the state dump's line).
void LogStatusState();

// Forgets the window and frees the instance: the state of a program that has
// shown no line yet (a new display; tests).
void ResetStatusWindow();

}  // namespace mox
