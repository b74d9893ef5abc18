// Checking, graying and blanking menu items (request 2091). GUI thread only.
#include "host/display/menus.h"
#include "runtime/trace/checkpoints.h"
#include "window/menus/menus.h"

namespace mox {
namespace {
// Finds a menu by its widget id and then changes one item of its native popup, or blanks a whole
// tail of items.
constexpr int32_t kThisModule = kModWindows;
}  // namespace

void Check_Menu(int32_t menu_id, int32_t position, int32_t state, int32_t is_disable, Widgit* first_menu) {
  Checkpoints cp("Check_Menu", MOX_HERE);
  if (position <= 0) return;
  // The first widget with the id wins, and its handle is the native popup to change.
  Widgit* menu = first_menu;
  while (!IsNullRef(menu) && menu->id != menu_id) menu = menu->next_sibling;
  if (IsNullRef(menu)) return;
  host::MenuHandle popup = menu->handle;
  if (state < 0) {
    int32_t k = position;
    // Items are blanked from the last upwards while k counts up from the position. With five items
    // and position 3, items 5, 4 and 3 get the ids 3330, 3329 and 3328.
    for (int32_t n = host::MenuItemCount(popup); n >= position; --n, ++k) {
      host::MenuItem blank = host::StringItem(" ", MenuCmdID(k, nullptr));
      blank.grayed = true;
      blank.disabled = true;
      host::ModifyMenuItem(popup, n - 1, blank);
    }
    return;
  }
  if (is_disable != 0) {
    host::SetMenuItemState(popup, position - 1, state > 0 ? host::MenuItemState::kGrayed : host::MenuItemState::kEnabled);
  } else {
    host::SetMenuItemChecked(popup, position - 1, state > 0);
  }
}

}  // namespace mox
