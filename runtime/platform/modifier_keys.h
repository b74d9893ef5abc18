// The modifier word and the character of a key, on the GUI thread.
//
// Bits 16-19 of the modifier word mirror the keyboard as ReadModifierKeys
// last read it: 0x10000 Caps Lock toggled on, 0x20000 Shift down, 0x40000
// Control down, 0x80000 the application (menu) key down. The other bits
// belong to the key and mouse handlers (0x100000 Alt or a Windows key, 0x200000
// Escape, while down). The refresh flag asks the next reader
// to read the keyboard again: every dialog, message box and timer tick sets it.
#pragma once

#include <cstdint>

namespace mox {

constexpr int32_t kModCapsLock = 0x10000;
constexpr int32_t kModShift = 0x20000;
constexpr int32_t kModControl = 0x40000;
constexpr int32_t kModApps = 0x80000;
constexpr int32_t kModAltOrWindows = 0x100000;
constexpr int32_t kModEscape = 0x200000;

int32_t CurrentModifierWord();
void SetModifierWord(int32_t word);

// The modifier-refresh flag (ModifiersStale).
bool ModifiersStale();
void SetModifiersStale();

// Reads Caps Lock's toggle and Shift, Control and the application key into
// bits 16-19 and clears the refresh flag.
void ReadModifierKeys();

// At start-up: keys held before the program ran (the --keys option) sent no
// key-down the handlers saw, so Alt, the Windows keys and Escape held now set
// their bits here; the key-up clears them as usual.
void ReadKeysHeldAtStart();

// The character (1..255) that the key (its low 8 bits) gives with Shift as
// the modifier word has it; 0 when it gives none.
int32_t KeyToChar(int32_t vk);

}  // namespace mox
