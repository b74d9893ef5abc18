/*
 * Tests the word of system flags and the numbered system values. SetSysFlag takes a single code
 * that holds both the operation and the bit, and returns the word it computed, while SysFlagWord
 * reads what was stored. The word is global, so tests that change it save it and put it back. The
 * modifier test injects keys and moves a virtual clock before it reads them.
 */
#include "window/state/system_values.h"

#include <gtest/gtest.h>

#include "host/display/input.h"
#include "host/display/keys.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/request_log.h"
#include "runtime/platform/window_list.h"
#include "runtime/hooks/window_hooks.h"
#include "window/menus/menus.h"
#include "window/requests/module_functions.h"
#include "virtual_clock_fixture.h"

namespace mox {
namespace {

// Puts the flag word back to `word` (bits 28 and 29 never change).
void RestoreFlags(int32_t word) {
  // The added bit 8 makes even a small word a replacement of bits 8-31; a plain 0 would be a code
  // that only reads. If bit 8 was not wanted, code 72 clears it again. The replacement leaves the
  // low byte alone, so its bits are set (32 + bit) or cleared (64 + bit) singly.
  SetSysFlag(word | 0x100);  // bits 8-31
  if ((word & 0x100) == 0) SetSysFlag(64 + 8);
  for (int32_t bit = 0; bit < 8; ++bit) SetSysFlag(((word >> bit & 1) != 0 ? 32 : 64) + bit);
}

class SystemFlags : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = SysFlagWord(); }
  void TearDown() override {
    RestoreFlags(saved_);
    EXPECT_EQ(SysFlagWord(), saved_);
  }
  int32_t saved_ = 0;
};

TEST_F(SystemFlags, SetClearToggleAndRead) {
  RestoreFlags(0);
  // Codes 0-31 read, 32-63 set, 64-95 clear and 96-127 toggle the bit given by the remainder: 55 =
  // 32 + 23. Each step starts from the word the previous one left.
  struct Step {
    int32_t code;
    uint32_t result;
  } steps[] = {
      {55, 1u << 23},                   // set bit 23
      {23, 1u << 23},                   // only reads
      {35, 1u << 23 | 1u << 3},         // set bit 3
      {67, 1u << 23},                   // clear bit 3
      {96 + 23, 0},                     // toggle bit 23
      {96 + 23, 1u << 23},              // and back
      {89, 1u << 23},                   // clear bit 25 (was clear)
      {57, 1u << 23 | 1u << 25},        // set bit 25
      {0x02345600, 0x02345600},         // bits 8-31 replaced, the low byte kept
  };
  for (const Step& s : steps) {
    EXPECT_EQ(static_cast<uint32_t>(SetSysFlag(s.code)), s.result) << s.code;
    EXPECT_EQ(static_cast<uint32_t>(SysFlagWord()), s.result) << s.code;
  }
  EXPECT_EQ(GetSysValue(kSysFlagWord), SysFlagWord());
}

TEST_F(SystemFlags, Bits28And29NeverChange) {
  RestoreFlags(0);
  EXPECT_EQ(static_cast<uint32_t>(SetSysFlag(0x30000100)), 0x30000100u);  // the new word as computed
  EXPECT_EQ(static_cast<uint32_t>(SysFlagWord()), 0x100u);                // stored without 28 and 29
  EXPECT_EQ(static_cast<uint32_t>(SetSysFlag(32 + 28)), 1u << 28 | 0x100u);
  EXPECT_EQ(static_cast<uint32_t>(SysFlagWord()), 0x100u);
  EXPECT_EQ(SetSysFlag(-1) & 0xFF, 0);  // a negative code replaces bits 8-31 too
  // Bits 8-31 all set would be 0xFFFFFF00; without bits 28 and 29 (0x30000000) that leaves
  // 0xCFFFFF00.
  EXPECT_EQ(static_cast<uint32_t>(SysFlagWord()), 0xCFFFFF00u);
}

TEST_F(SystemFlags, Bit20SwitchesTheRequestLog) {
  // 52 = 32 + 20 sets bit 20, and 84 = 64 + 20 clears it.
  SetSysFlag(52);
  EXPECT_TRUE(RequestLogSwitch());
  SetSysFlag(84);
  EXPECT_FALSE(RequestLogSwitch());
}

TEST_F(SystemFlags, OtherValues) {
  EXPECT_EQ(GetSysValue(kSysMinus16), -16);
  EXPECT_EQ(GetSysValue(36), 0);
  EXPECT_EQ(GetSysValue(19), 0);
  EXPECT_EQ(SysValue8Low(), GetSysValue(8) & 0xFF);
  // A system value has 32 bits, so a 64-bit pointer is compared by its low half only.
  EXPECT_EQ(GetSysValue(kSysWindowList), static_cast<int32_t>(reinterpret_cast<uintptr_t>(NextWindow(nullptr))));
  EXPECT_EQ(GetSysValue(kSysMenuCodes), static_cast<int32_t>(reinterpret_cast<uintptr_t>(MenuCommandTable())));
}

class ModifierValue : public testing::VirtualClockTest {};

TEST_F(ModifierValue, ReflectsInjectedKeysOnceStale) {
  host::WindowHandle target = FrameWindow(FourCC("Ow74"), FourCC("w074"), 300, 200, true)->handle;
  ASSERT_TRUE(host::InjectKeyDown(host::kKeyShift, target));
  ASSERT_TRUE(host::InjectKeyDown(host::kKeyControl, target));
  host::AdvanceVirtualTime(100);  // the keys are taken and the tick marks the modifiers stale
  EXPECT_EQ(GetSysValue(kSysModifierField), 6);
  EXPECT_EQ(TwoModsDown(), 0);
  host::InjectKeyUp(host::kKeyShift, target);
  host::InjectKeyUp(host::kKeyControl, target);
  host::AdvanceVirtualTime(100);
  EXPECT_EQ(GetSysValue(kSysModifierField), 0);
  // The application key and Escape together cancel work.
  SetModifierWord(0x28 << 16);
  EXPECT_EQ(TwoModsDown(), 1);
  // 0x28 is made of the bits 0x20 and 0x08; one of them alone does not count as cancelling.
  SetModifierWord(0x08 << 16);
  EXPECT_EQ(TwoModsDown(), 0);
  // The modifier word is global, so it is emptied for the tests that follow.
  SetModifierWord(0);
}

TEST_F(ModifierValue, TheWindowSystemAnswersTheRunTimesFlagQuestions) {
  // This fixture does not save the flag word as SystemFlags does, so the test does it itself.
  int32_t saved = SysFlagWord();
  EXPECT_EQ(ChangeSysFlag(35) & 8, 8);
  EXPECT_TRUE(SysFlagSet(kFlagQuietEvents));
  ChangeSysFlag(67);
  EXPECT_FALSE(SysFlagSet(kFlagQuietEvents));
  RestoreFlags(saved);
}

}  // namespace
}  // namespace mox
