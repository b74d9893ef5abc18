// The worker-side menu calls: each sends one menu request to the GUI thread
// (window/requests/requests.h); menu texts travel through the park table.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// A new menu bar from the whole menu text (consumed; request 2094): a new
// reference to the menu-bar window afterwards, null when none was made.
Ref<WindInfo> NewMenuBar(Ref<Str> menu_text);

// A new reference to the menu-bar window, or null.
Ref<WindInfo> MenuBarRef();

// The text (consumed) as the item of the menu with that id at the 1-based
// position: 0 renames the menu itself, a position past the last item (or -1)
// appends, any other replaces that item and the lines after it the items
// after it. A non-zero code is the first item's command code (else it comes
// from the text); a shortcut character gives Ctrl + it (request 2092).
void SetMenuItem(int32_t menu_id, int32_t item_code, Ref<Str> text, int32_t shortcut, int32_t position);

// SetMenuItem with the code taken from the text.
void SetMenuLine(int32_t menu_id, Ref<Str> text, int32_t shortcut, int32_t position);

// The text (consumed) as item `position` of the menu.
void MenuItemText(int32_t menu_id, int32_t position, Ref<Str> text);

// Blanks and grays the menu's items from the 1-based position on (2091 'DelM').
void DeleMenuItemsFrom(int32_t menu_id, int32_t position);

// Checks or unchecks (2091 'ChkM'), grays or enables (2091 'DisM') the item
// at the 1-based position; position 0 does nothing.
void CheckMenu(int32_t menu_id, int32_t position, int32_t on);
void MenuDisable(int32_t menu_id, int32_t position, int32_t off);

}  // namespace mox
