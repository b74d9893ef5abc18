// Menus as the request executor and the window procedure use them: the menu
// command table (native item id = 3333 + the index of the item's code) and
// the routines that build and change native menus from menu text.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/process_rec.h"
#include "runtime/ref.h"
#include "runtime/strings.h"

namespace mox {

constexpr int32_t kFirstMenuItemId = 3333;
constexpr int32_t kMenuCodeSlots = 256;

// Gives the table its permanent header (256 words); the table starts empty.
void InitMenuCommandTable();
// The table as a word object (system value 22).
IntArray* MenuCommandTable();
int32_t MenuCodeCount();
// The code at index i, 0 outside the table.
int32_t MenuCodeAt(int32_t i);
// The native item id of a command code: 3333 + its index, the code entered
// at the end of the table on first use (the table only grows); 0 when the
// table is full. A code below four blanks (a popup line number) gives
// 3333 - code. The process is not used.
int32_t MenuCmdID(int32_t code, ProcessRec* process);

// The window record of the menu bar ("MBar"), null until it is made.
WindInfo* MenuBarWindow();
void SetMenuBarWindow(WindInfo* window);

// Builds or changes menus from menu text. Until menus from menu text are
// built the text is dropped and no item appears. Consumes text.
void Add_MenuStuff(WindInfo* window, NativeHandle bar, NativeHandle popup, int32_t item_code, Ref<Str> text,
                   int32_t position, ProcessRec* sender);

// Checks, enables, disables or blanks items; until menus from menu text are
// built there is no item to change.
void Check_Menu(int32_t menu_id, int32_t position, int32_t state, int32_t is_disable, Widgit* first_menu);

}  // namespace mox
