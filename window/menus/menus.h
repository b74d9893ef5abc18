// Menus as the request executor and the window procedure use them: the menu
// command table (native item id = 3333 + the index of the item's code) and
// the routines that build and change native menus from menu text.
#pragma once

#include <cstdint>

#include "runtime/platform/native_windows.h"
#include "runtime/platform/window_records.h"
#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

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

// Builds or changes menus from menu text (one line a title or an item):
// a title opens a popup, an empty line (or the end) appends it to the bar;
// "-" is a separator; "code\ttext" an item with that command code (else the
// code is the text's first four characters); "^X" at the end gives Ctrl+X,
// "`X" the same on a grayed item shown with "^X"; a line starting with a TAB
// deletes the item at the position ("\t\t" every item from there on); a "#"
// after the first character stands for the standard Quit and Edit block.
// `popup` is the popup the first lines go to (0: none open); the position
// word carries a shortcut character in bits 16-23 and the item position in
// its low 16 bits (-1 appends, 0 renames the popup, n replaces item n and
// on). Menu widgets ('Menu', the popup's title code as id) go in front of
// the window's widgets. Runs on the GUI thread. Consumes text.
void Add_MenuStuff(WindInfo* window, NativeHandle bar, NativeHandle popup, int32_t item_code, Ref<Str> text,
                   int32_t position, ProcessRec* sender);

// The text that "#" stands for.
extern const char kStandardMenuBlock[];

// The command of Ctrl + the character (33..126), or 0 ("UnDo" for "Z").
int32_t KeyAccel(int32_t ch);

// The popup titled "Edit", 0 until one is built.
NativeHandle EditMenuHandle();

// Checks (state > 0), unchecks (0), grays (isDisable and state > 0) or
// enables the item at the 1-based position of the menu whose 'Menu' widget
// has the id, walking the widgets from first_menu; state < 0 blanks and
// grays every item from the position to the end (ids MenuCmdID(k) for k
// from the position on). Nothing for a position of 0 or below or an unknown
// menu.
void Check_Menu(int32_t menu_id, int32_t position, int32_t state, int32_t is_disable, Widgit* first_menu);

// The tables back to their start: no shortcuts, no Edit popup (tests).
void ResetMenuText();

}  // namespace mox
