// Menus as data: menu bars and popup menus holding string items, separators
// and submenus, with grayed, disabled and checked states. Items are addressed
// by their 0-based position. Destroying a menu destroys its submenus; a menu
// bar attached to a window is destroyed with the window unless another window
// shows it too.
#pragma once

#include <cstdint>
#include <string>

#include "host/display/display_types.h"

namespace host {

enum class MenuItemKind { kString, kSeparator, kSubmenu };

struct MenuItem {
  MenuItemKind kind = MenuItemKind::kString;
  std::string text;
  int32_t id = 0;          // string items: the command id (WM_COMMAND carries its low 16 bits)
  MenuHandle submenu = 0;  // submenu items
  bool grayed = false;
  bool disabled = false;
  bool checked = false;
};

inline MenuItem StringItem(std::string text, int32_t id) {
  MenuItem item;
  item.text = std::move(text);
  item.id = id;
  return item;
}
inline MenuItem SeparatorItem() {
  MenuItem item;
  item.kind = MenuItemKind::kSeparator;
  return item;
}
inline MenuItem SubmenuItem(std::string text, MenuHandle submenu) {
  MenuItem item;
  item.kind = MenuItemKind::kSubmenu;
  item.text = std::move(text);
  item.submenu = submenu;
  return item;
}

MenuHandle CreateMenuBar();
MenuHandle CreatePopupMenu();
bool DestroyMenu(MenuHandle menu);
bool IsMenu(MenuHandle menu);

bool AppendMenuItem(MenuHandle menu, const MenuItem& item);
// A position at or past the end appends.
bool InsertMenuItem(MenuHandle menu, int32_t position, const MenuItem& item);
// Replaces the item at the position: kind, text, id, submenu and states.
bool ModifyMenuItem(MenuHandle menu, int32_t position, const MenuItem& item);
// Takes the item out; a submenu it held is not destroyed.
bool RemoveMenuItem(MenuHandle menu, int32_t position);
// -1 for an unknown menu.
int32_t MenuItemCount(MenuHandle menu);
bool GetMenuItem(MenuHandle menu, int32_t position, MenuItem* out);
// The position of the item that holds the submenu, or -1.
int32_t SubmenuPosition(MenuHandle menu, MenuHandle submenu);

enum class MenuItemState { kEnabled, kDisabled, kGrayed };
bool SetMenuItemState(MenuHandle menu, int32_t position, MenuItemState state);
bool SetMenuItemChecked(MenuHandle menu, int32_t position, bool checked);

// Attaches a menu bar to a top-level window (0 detaches it); the client area
// shrinks or grows by the menu bar's height and the window gets WM_SIZE.
bool SetWindowMenu(WindowHandle window, MenuHandle bar);
MenuHandle WindowMenu(WindowHandle window);
// Redraws the window's menu bar; the headless display counts the redraws.
bool RedrawMenuBar(WindowHandle window);
int32_t MenuBarRedraws(WindowHandle window);

}  // namespace host
