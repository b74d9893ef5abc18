/*
 * Keeps the modifier bits in one atomic word and turns key codes into characters with it.
 * ReadModifierKeys refreshes the keyboard's bits and clears the stale flag; KeyToChar takes Shift
 * from the stored word, not the live keyboard.
 */
#include "runtime/platform/modifier_keys.h"

#include <atomic>

#include "host/display/keys.h"

namespace mox {
namespace {

constexpr int32_t kKeyboardBits = kModCapsLock | kModShift | kModControl | kModApps;

std::atomic<int32_t> modifier_word{0};
std::atomic<bool> stale{false};

// All zero between calls of KeyToChar.
uint8_t key_table[256] = {};

}  // namespace

int32_t CurrentModifierWord() { return modifier_word.load(); }
void SetModifierWord(int32_t word) { modifier_word.store(word); }

bool ModifiersStale() { return stale.load(); }
void SetModifiersStale() { stale.store(true); }

void ReadModifierKeys() {
  int32_t bits = 0;
  // Caps Lock is read from the toggle in bit 0, the held keys from the sign bit.
  if ((host::KeyState(host::kKeyCapsLock) & 1) != 0) bits |= kModCapsLock;
  if (host::KeyState(host::kKeyShift) < 0) bits |= kModShift;
  if (host::KeyState(host::kKeyControl) < 0) bits |= kModControl;
  if (host::KeyState(host::kKeyApps) < 0) bits |= kModApps;
  // Replaces only the keyboard's four bits: 0x120000 with just Control held becomes 0x140000,
  // keeping the Alt bit.
  modifier_word.store((modifier_word.load() & ~kKeyboardBits) | bits);
  stale.store(false);
}

void ReadKeysHeldAtStart() {
  ReadModifierKeys();
  int32_t bits = 0;
  for (int32_t key : {host::kKeyAlt, host::kKeyLeftWindows, host::kKeyRightWindows}) {
    if (host::KeyState(key) < 0) bits |= kModAltOrWindows;
  }
  if (host::KeyState(host::kKeyEscape) < 0) bits |= kModEscape;
  modifier_word.fetch_or(bits);
}

int32_t KeyToChar(int32_t vk) {
  const int32_t key = vk & 0xFF;
  const bool shift = (modifier_word.load() & kModShift) != 0;
  key_table[key] = 0x80;
  if (shift) key_table[host::kKeyShift] = 0x80;
  int32_t ch = host::KeyToAscii(key, key_table);
  // Clearing both entries restores the all-zero table the next call relies on.
  key_table[key] = 0;
  key_table[host::kKeyShift] = 0;
  return ch & 0xFF;
}

}  // namespace mox
