// The system flag word and the framework values read by number.
#pragma once

#include <cstdint>

namespace mox {

// Selectors of GetSysValue.
enum : int32_t {
  kSysOpenFiles = 2,       // the head of the open-file list
  kSysMinus16 = 6,         // -16
  kSysWindowList = 20,     // the head of the window list
  kSysMenuCodes = 22,      // the menu command table
  kSysFlagWord = 65,       // the system flag word
  kSysModifierField = 74,  // bits 16-21 of the modifier word
};

// 65: the flag word; 74: the modifier field (1 Caps Lock, 2 Shift, 4
// Control, 8 the application key, 16 Alt or Windows, 32 Escape), read from
// the keyboard first on the GUI thread when the modifiers are stale; 6: -16.
// 2, 20 and 22 give the address of the open-file list's head, the window
// list's head and the menu command table as numbers for log lines (walk
// them with FileListHead, NextWindow and MenuCommandTable). Any other
// selector: 0.
int32_t GetSysValue(int32_t selector);

// The low byte of system value 8.
inline int32_t SysValue8Low() { return GetSysValue(8) & 0xFF; }

// Fixed bits of the system flag word.
enum : int32_t {
  kFlagQuietEvents = 3,  // no event, missing-resource and file error 52 lines
  kFlagLibExport = 10,   // set around the binary library export
  kFlagGuiRequestLog = 20,
  kFlagQuit = 23,        // quit requested
  kFlagOddLevel = 25,
  kFlagLevel2or3 = 26,
  kFlagResources = 27,
};

// Changes the flag word under " EvenLok". A code below 256: bit code & 31,
// operation (code >> 5) & 3: 0 read, 1 set, 2 clear, 3 toggle. Any other
// code (negative ones too) replaces bits 8-31 with the code's. Bits 28 and
// 29 never change. The request-log switch follows bit 20. Returns the new
// word as computed, before bits 28 and 29 are put back.
int32_t SetSysFlag(int32_t code);

// The flag word as stored.
int32_t SysFlagWord();

// True when the bit of the flag word is set.
bool SysFlagSet(int32_t bit);

}  // namespace mox
