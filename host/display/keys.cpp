// Key codes, the key-state table and the characters keys give (a US layout).
#include "host/display/keys.h"


#include "host/display/display_state.h"
#include "host/display/messages.h"

namespace host {

// Keeps the key table as handled messages show it, and turns keys into characters and option names
// into key codes. ApplyInputToKeyStates changes s.sync_keys from key and button messages, and
// KeyState reads the same table under the lock. KeyToAscii uses no shared state: its answer
// depends on the table the caller passes in. ParseKeysOption also works on its arguments alone and
// leaves storing the keys to its caller.
int16_t KeyState(int32_t key) {
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  uint8_t state = s.sync_keys[key & 0xFF];
  // Bit 15 is the sign bit of the result, so a key that is down reads as negative: 0x81 in the
  // table gives 0x8001, or -32767.
  return static_cast<int16_t>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

int32_t KeyToAscii(int32_t key, const uint8_t states[256]) {
  bool shift = (states[kKeyShift] & 0x80) != 0;
  bool control = (states[kKeyControl] & 0x80) != 0;
  bool caps = (states[kKeyCapsLock] & 0x01) != 0;
  key &= 0xFF;
  if (key >= 'A' && key <= 'Z') {
    // Control wins over Shift and Caps Lock: Control with A gives 1, with Z 26.
    if (control) return key - 'A' + 1;
    // Shift and Caps Lock cancel each other, so both together give a lower-case letter.
    return (shift != caps) ? key : key - 'A' + 'a';
  }
  // With Control down, keys other than letters give nothing, Enter and Space included. This test
  // must stay ahead of the branches below.
  if (control) return 0;
  // The string is indexed by the digit, so Shift with 2 gives '@'. Caps Lock has no effect here.
  if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : key;
  if (key >= kKeyNumpad0 && key <= kKeyNumpad0 + 9) return '0' + key - kKeyNumpad0;
  switch (key) {
    case kKeyBackspace: case kKeyTab: case kKeyEnter: case kKeyEscape: case kKeySpace:
      return key;
    case kKeyMultiply: return '*';
    case kKeyAdd: return '+';
    case kKeySubtract: return '-';
    case kKeyDecimal: return '.';
    case kKeyDivide: return '/';
    default: break;
  }
  static const struct {
    int32_t key;
    char plain;
    char shifted;
  } kPunctuation[] = {{0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                      {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                      {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
  for (const auto& p : kPunctuation) {
    if (p.key == key) return shift ? p.shifted : p.plain;
  }
  return 0;
}

namespace detail {

// Takes no lock, so the caller must hold it, as KeyState reads the table from under it.
void ApplyInputToKeyStates(State& s, const Message& m) {
  auto set = [&](int32_t key, bool down) {
    uint8_t& state = s.sync_keys[key & 0xFF];
    // Flips the toggle on the change from up to down, so this must run before the down bit is set;
    // repeats from a held key leave it alone.
    if (down && (key & 0xFF) == kKeyCapsLock && !(state & 0x80)) state ^= 0x01;
    state = static_cast<uint8_t>(down ? state | 0x80 : state & 0x7F);
  };
  switch (m.message) {
    case WM_KEYDOWN: set(static_cast<int32_t>(m.p1), true); break;
    case WM_KEYUP: set(static_cast<int32_t>(m.p1), false); break;
    // A double click arrives in place of the second press, so it too marks the button as down.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
      set(kKeyMouseLeft, true); break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: set(kKeyMouseLeft, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
      set(kKeyMouseRight, true); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: set(kKeyMouseRight, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
      set(kKeyMouseMiddle, true); break;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP: set(kKeyMouseMiddle, false); break;
    default: break;
  }
}

}  // namespace detail

bool ParseKeysOption(const std::string& list, std::vector<int32_t>* keys, std::string* error) {
  static const struct {
    const char* name;
    int32_t key;
  } kNames[] = {{"caps", kKeyCapsLock}, {"shift", kKeyShift}, {"ctrl", kKeyControl},
                {"apps", kKeyApps}, {"alt", kKeyAlt}, {"esc", kKeyEscape}};
  keys->clear();
  std::size_t start = 0;
  // The <= ends the loop after the last name: for "caps,shift" start goes 0, 5, 11, and 11 is past
  // the length of 10.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    std::size_t first = name.find_first_not_of(" \t");
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    name = detail::LowerCase(name);
    // Empty entries are skipped, so "caps,,shift" and an empty list are accepted.
    if (!name.empty()) {
      int32_t found = 0;
      for (const auto& n : kNames) {
        if (name == n.name) found = n.key;
      }
      // No listed key has code 0, so 0 can mean not found. On failure keys still holds the names
      // read before the bad one.
      if (!found) {
        if (error) *error = "unknown key in --keys: " + name;
        return false;
      }
      keys->push_back(found);
    }
    start = end + 1;
  }
  return true;
}

}  // namespace host
