#include "runtime/platform/modifier_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "gui_test_support.h"
#include "host/display/keys.h"
#include "host/display/paint.h"
#include "runtime/platform/cant_paint.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/trace_ring.h"

namespace mox::testing {
namespace {

struct KeysCase {
  const char* held;  // the display's --keys
  int32_t word;
};

TEST(ModifierKeys, TheWordMirrorsTheKeyboard) {
  const KeysCase cases[] = {
      {"", 0},
      {"caps", kModCapsLock},
      {"shift,ctrl", kModShift | kModControl},
      {"apps", kModApps},
      {"alt", 0},  // not a bit of this word
      {"caps,shift,ctrl,apps", kModCapsLock | kModShift | kModControl | kModApps},
  };
  BindSystemProcess();
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.held);
    host::DisplayOptions options;
    options.keys = c.held;
    ASSERT_TRUE(host::StartDisplay(options));
    SetModifierWord(0x100001 | kModShift);  // bits of the key handlers stay
    SetModifiersStale();
    ReadModifierKeys();
    EXPECT_EQ(CurrentModifierWord(), 0x100001 | c.word);
    EXPECT_FALSE(ModifiersStale());
    host::StopDisplay();
  }
}

// Keys held before the start reach the bits the key handlers own as well,
// so the cancel keys (the application key and Escape) can be held from the
// command line.
TEST(ModifierKeys, KeysHeldAtStartSetEveryModifierBit) {
  const KeysCase cases[] = {
      {"", 0},
      {"alt", kModAltOrWindows},
      {"esc", kModEscape},
      {"apps,esc", kModApps | kModEscape},
      {"caps,shift,ctrl,apps,alt,esc",
       kModCapsLock | kModShift | kModControl | kModApps | kModAltOrWindows | kModEscape},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.held);
    host::DisplayOptions options;
    options.keys = c.held;
    ASSERT_TRUE(host::StartDisplay(options));
    SetModifierWord(0);
    ReadKeysHeldAtStart();
    EXPECT_EQ(CurrentModifierWord(), c.word);
    host::StopDisplay();
  }
  SetModifierWord(0);
}

// A request finds the word stale after a tick or a dialog and reads it again.
TEST(ModifierKeys, ARequestRefreshesAStaleWord) {
  BindSystemProcess();
  host::DisplayOptions options;
  options.keys = "ctrl";
  ASSERT_TRUE(host::StartDisplay(options));
  ASSERT_NE(CreateMainWindow(), 0);
  ReadModifierKeys();  // whatever an earlier test left stale
  SetModifierWord(0);
  Gooy(2101, FourCC("Test"), 0, 0, 0);
  EXPECT_EQ(CurrentModifierWord(), 0);  // not stale: not read
  SetModifiersStale();
  Gooy(2101, FourCC("Test"), 0, 0, 0);
  EXPECT_EQ(CurrentModifierWord(), kModControl);
  EXPECT_FALSE(ModifiersStale());
  host::StopDisplay();
  SetAlertHandler(nullptr);
  SetAskTextHandler(nullptr);
  SetFileDialogHandler(nullptr);
}

struct CharCase {
  int32_t key;
  bool shift;
  int32_t ch;
};

TEST(KeyToChar, TheShiftBitChoosesTheCharacter) {
  const CharCase cases[] = {
      {'A', false, 'a'}, {'A', true, 'A'},  {'1', true, '!'},       {'1', false, '1'},
      {0x170, false, 0}, {0x141, false, 'a'}, {host::kKeySpace, true, ' '}, {0xBA, true, ':'},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.key);
    SetModifierWord(c.shift ? kModShift : 0);
    EXPECT_EQ(KeyToChar(c.key), c.ch);
  }
  SetModifierWord(0);
  EXPECT_EQ(KeyToChar('Q'), 'q');  // the shift of the last call is not left behind
}

TEST_F(GuiTest, CantPaintTakesTheUpdateWithoutDrawing) {
  host::WindowHandle window = MainWindowHandle();
  host::InvalidateRect(window, nullptr, true);
  host::PaintRecord paint;
  EXPECT_EQ(CantPaint(window, &paint, 7), 0);
  EXPECT_FALSE(host::GetUpdateRect(window, nullptr, nullptr));
  EXPECT_EQ(paint.update, host::ClientRect(window));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"? ---- CantPaint 7"});
}

TEST(TraceRing, TheIndexWrapsAndTheSlotAfterTheNewestIsMarked) {
  int32_t index = 0;
  for (int32_t i = 0; i < kTraceRingSize + 5; ++i) index = TraceEvent(0x1000 + i);
  EXPECT_EQ(index, TraceRingCount() & (kTraceRingSize - 1));
  EXPECT_EQ(TraceRingEntry(index), -1);
  EXPECT_EQ(TraceRingEntry(index - 1), 0x1000 + kTraceRingSize + 4);
  EXPECT_EQ(TraceRingEntry(index + 1), 0x1000 + 6);  // the oldest kept
}

}  // namespace
}  // namespace mox::testing
