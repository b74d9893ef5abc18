// Key codes, the key-state table and the characters keys give (a US layout).
// The table holds one byte per key code: 0x80 while the key (or mouse button)
// is down, 0x01 while its toggle is on (Caps Lock's toggle flips on each
// press). It follows the key and button messages as the GUI thread takes them,
// so it tells the state as of the message being handled; the --keys option
// sets it at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

constexpr int32_t kKeyMouseLeft = 0x01;
constexpr int32_t kKeyMouseRight = 0x02;
constexpr int32_t kKeyMouseMiddle = 0x04;
constexpr int32_t kKeyBackspace = 0x08;
constexpr int32_t kKeyTab = 0x09;
constexpr int32_t kKeyEnter = 0x0D;
constexpr int32_t kKeyShift = 0x10;
constexpr int32_t kKeyControl = 0x11;
constexpr int32_t kKeyAlt = 0x12;
constexpr int32_t kKeyCapsLock = 0x14;
constexpr int32_t kKeyEscape = 0x1B;
constexpr int32_t kKeySpace = 0x20;
constexpr int32_t kKeyLeft = 0x25;
constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyRight = 0x27;
constexpr int32_t kKeyDown = 0x28;
constexpr int32_t kKeyDelete = 0x2E;
constexpr int32_t kKeyLeftWindows = 0x5B;
constexpr int32_t kKeyRightWindows = 0x5C;
constexpr int32_t kKeyApps = 0x5D;
constexpr int32_t kKeyNumpad0 = 0x60;  // to 0x69 for 9
constexpr int32_t kKeyMultiply = 0x6A;
constexpr int32_t kKeyAdd = 0x6B;
constexpr int32_t kKeySeparator = 0x6C;
constexpr int32_t kKeySubtract = 0x6D;
constexpr int32_t kKeyDecimal = 0x6E;
constexpr int32_t kKeyDivide = 0x6F;
constexpr int32_t kKeyF1 = 0x70;  // to 0x87 for F24
// Letters and digits are their upper-case characters, 'A' and '0'.

// The key's state: negative while down, bit 0 set while toggled on.
int16_t KeyState(int32_t key);

// The character the key gives under the table's Shift, Control and Caps Lock,
// or 0 when it gives none.
int32_t KeyToAscii(int32_t key, const uint8_t states[256]);

// Reads the --keys list ("caps,shift,ctrl,apps,alt,esc", any order, blanks
// allowed) into key codes; false with a reason for an unknown name.
bool ParseKeysOption(const std::string& list, std::vector<int32_t>* keys, std::string* error);

}  // namespace host
