// Menus as data, and menu bars attached to windows.
#include "host/display/menus.h"

#include "host/display/display_state.h"
#include "host/display/display_windows.h"

namespace host {
namespace {

using detail::MenuRec;
using detail::State;
using detail::TheState;

// Keeps menus as records in one table keyed by handle, and attaches a bar to a window by storing
// its handle in the window's record. Item edits go through ChangeMenu, which finds the record and
// runs a small callback on its item list while the state lock is held. Submenus are linked by
// handle alone, so an item is checked against the table when it is stored, and destruction follows
// the handles down. Creating a menu needs a running display and otherwise gives 0, the value that
// also stands for no menu.
MenuHandle NewMenu(bool bar) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  if (!s.running) return 0;
  MenuHandle m = s.next_menu++;
  s.menus[m] = MenuRec{bar, {}};
  return m;
}

// A submenu item must name an existing popup other than the menu itself.
bool ItemFits(State& s, MenuHandle menu, const MenuItem& item) {
  if (item.kind != MenuItemKind::kSubmenu) return true;
  // The submenu has to be in the table already, so a popup is created before the item that opens
  // it is added. Bars are refused as submenus.
  MenuRec* sub = detail::FindMenuRec(s, item.submenu);
  return sub && !sub->bar && item.submenu != menu;
}

// Calls `change` on the menu's items under the lock.
template <typename F>
bool ChangeMenu(MenuHandle menu, F change) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  MenuRec* m = detail::FindMenuRec(s, menu);
  // An unknown menu gives false without running the callback. The callback must keep to helpers
  // that expect the lock to be held: a public menu function would lock the same non-recursive
  // mutex again.
  return m && change(s, m->items);
}

// Valid positions run from 0 to size - 1, so three items accept 0 to 2 and an empty menu accepts
// none.
bool InRange(const std::vector<MenuItem>& items, int32_t position) {
  return position >= 0 && position < static_cast<int32_t>(items.size());
}

}  // namespace

MenuHandle CreateMenuBar() { return NewMenu(true); }
MenuHandle CreatePopupMenu() { return NewMenu(false); }

bool DestroyMenu(MenuHandle menu) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // DestroyMenuLocked ignores an unknown handle silently, so the check here is what lets the
  // caller learn of it.
  if (!detail::FindMenuRec(s, menu)) return false;
  detail::DestroyMenuLocked(s, menu);
  return true;
}

bool IsMenu(MenuHandle menu) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return detail::FindMenuRec(s, menu) != nullptr;
}

bool AppendMenuItem(MenuHandle menu, const MenuItem& item) {
  return ChangeMenu(menu, [&](State& s, std::vector<MenuItem>& items) {
    if (!ItemFits(s, menu, item)) return false;
    items.push_back(item);
    return true;
  });
}

bool InsertMenuItem(MenuHandle menu, int32_t position, const MenuItem& item) {
  return ChangeMenu(menu, [&](State& s, std::vector<MenuItem>& items) {
    if (!ItemFits(s, menu, item) || position < 0) return false;
    // Negative positions were refused above, so the cast cannot turn one into a huge index. With
    // three items, position 1 inserts before the second item and position 7 appends.
    auto at = static_cast<std::size_t>(position) < items.size() ? items.begin() + position : items.end();
    items.insert(at, item);
    return true;
  });
}

bool ModifyMenuItem(MenuHandle menu, int32_t position, const MenuItem& item) {
  return ChangeMenu(menu, [&](State& s, std::vector<MenuItem>& items) {
    if (!ItemFits(s, menu, item) || !InRange(items, position)) return false;
    // The old item is overwritten whole; a submenu it held stays in the table under its own
    // handle.
    items[static_cast<std::size_t>(position)] = item;
    return true;
  });
}

bool RemoveMenuItem(MenuHandle menu, int32_t position) {
  return ChangeMenu(menu, [&](State&, std::vector<MenuItem>& items) {
    if (!InRange(items, position)) return false;
    items.erase(items.begin() + position);
    return true;
  });
}

int32_t MenuItemCount(MenuHandle menu) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  MenuRec* m = detail::FindMenuRec(s, menu);
  return m ? static_cast<int32_t>(m->items.size()) : -1;
}

bool GetMenuItem(MenuHandle menu, int32_t position, MenuItem* out) {
  return ChangeMenu(menu, [&](State&, std::vector<MenuItem>& items) {
    if (!InRange(items, position)) return false;
    *out = items[static_cast<std::size_t>(position)];
    return true;
  });
}

int32_t SubmenuPosition(MenuHandle menu, MenuHandle submenu) {
  // Stays -1 both when no item matches and when the menu is unknown, since the callback then never
  // runs. With duplicates the lowest position wins.
  int32_t found = -1;
  ChangeMenu(menu, [&](State&, std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size() && found < 0; ++i) {
      if (items[i].kind == MenuItemKind::kSubmenu && items[i].submenu == submenu) found = static_cast<int32_t>(i);
    }
    return true;
  });
  return found;
}

bool SetMenuItemState(MenuHandle menu, int32_t position, MenuItemState state) {
  return ChangeMenu(menu, [&](State&, std::vector<MenuItem>& items) {
    if (!InRange(items, position)) return false;
    MenuItem& item = items[static_cast<std::size_t>(position)];
    // Both flags are written each time, so at most one is set afterwards and kEnabled clears both.
    item.grayed = state == MenuItemState::kGrayed;
    item.disabled = state == MenuItemState::kDisabled;
    return true;
  });
}

bool SetMenuItemChecked(MenuHandle menu, int32_t position, bool checked) {
  return ChangeMenu(menu, [&](State&, std::vector<MenuItem>& items) {
    if (!InRange(items, position)) return false;
    items[static_cast<std::size_t>(position)].checked = checked;
    return true;
  });
}

bool SetWindowMenu(WindowHandle window, MenuHandle bar) {
  State& s = TheState();
  std::vector<detail::Outgoing> out;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    detail::WindowRec* w = detail::FindWindowRec(s, window);
    if (!w || w->is_child()) return false;
    // A bar of 0 skips the lookup and detaches; a popup handle is refused.
    if (bar) {
      MenuRec* m = detail::FindMenuRec(s, bar);
      if (!m || !m->bar) return false;
    }
    // The geometry has to be captured before the menu changes, because FinishGeometry works from
    // the old state and collects the resulting messages in `out`.
    detail::Geometry before = detail::GeometryOf(s, *w);
    w->menu = bar;
    detail::FinishGeometry(s, *w, before, &out);
  }
  // Sent only after the lock is released, so a window procedure may call back into these functions
  // without blocking on the mutex.
  detail::SendAll(out);
  return true;
}

MenuHandle WindowMenu(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  detail::WindowRec* w = detail::FindWindowRec(s, window);
  return w ? w->menu : 0;
}

bool RedrawMenuBar(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  detail::WindowRec* w = detail::FindWindowRec(s, window);
  if (!w || !w->menu) return false;
  ++w->menu_redraws;
  return true;
}

int32_t MenuBarRedraws(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  detail::WindowRec* w = detail::FindWindowRec(s, window);
  return w ? w->menu_redraws : 0;
}

namespace detail {

void DestroyMenuLocked(State& s, MenuHandle menu) {
  MenuRec* m = FindMenuRec(s, menu);
  if (!m) return;
  // The items are moved out first because erasing the record invalidates `m`.
  std::vector<MenuItem> items = std::move(m->items);
  // Erasing before descending also ends a cycle: if A holds B and B holds A, the second visit to A
  // finds no record and returns.
  s.menus.erase(menu);
  for (const MenuItem& item : items) {
    if (item.kind == MenuItemKind::kSubmenu) DestroyMenuLocked(s, item.submenu);
  }
}

}  // namespace detail
}  // namespace host
