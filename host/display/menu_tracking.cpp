// Popup tracking, and the injection of popup choices and menu commands.
#include "host/display/menu_tracking.h"

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/input.h"
#include "host/display/messages.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;

// Runs a popup menu to its end on the display thread, with choices that come from a queue or an
// answerer function instead of a pointer. TrackPopupMenu records the popup, then loops over
// messages until a choice is there, and posts the chosen command to the owner. InjectPopupChoice
// fills the queue, before or during tracking, and wakes an open popup. The lock guards the shared
// state but is released around sent messages and the answerer.
constexpr int32_t kMaxMenuDepth = 16;  // submenus may be linked into a cycle

// The enabled state of the string item with that id, searched depth first.
bool FindCommand(State& s, MenuHandle menu, int32_t id, int32_t depth, bool* enabled) {
  detail::MenuRec* m = detail::FindMenuRec(s, menu);
  if (!m || depth > kMaxMenuDepth) return false;
  for (const MenuItem& item : m->items) {
    // The first match ends the search even if it is disabled. enabled is written on a match and
    // otherwise left as it was.
    if (item.kind == MenuItemKind::kString && item.id == id) {
      *enabled = !item.grayed && !item.disabled;
      return true;
    }
    if (item.kind == MenuItemKind::kSubmenu && FindCommand(s, item.submenu, id, depth + 1, enabled)) return true;
  }
  return false;
}

// The id the chosen position gives, or nothing for a cancel or an item that
// cannot be chosen.
std::optional<int32_t> ChosenId(State& s, MenuHandle popup, int32_t position) {
  detail::MenuRec* m = detail::FindMenuRec(s, popup);
  // A cancel is position -1 and fails the range test like a position past the end.
  if (!m || position < 0 || position >= static_cast<int32_t>(m->items.size())) return std::nullopt;
  const MenuItem& item = m->items[static_cast<std::size_t>(position)];
  if (item.kind != MenuItemKind::kString || item.grayed || item.disabled) return std::nullopt;
  return item.id;
}

}  // namespace

void SetPopupAnswerer(PopupAnswerer answerer) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  s.popup_answerer = std::move(answerer);
}

bool TrackPopupMenu(MenuHandle popup, uint32_t flags, Point at, WindowHandle owner) {
  if (!IsDisplayThread()) return false;
  State& s = TheState();
  std::size_t record;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    detail::MenuRec* m = detail::FindMenuRec(s, popup);
    // One popup may be open at a time, and the flag is tested and set under the same lock. A menu
    // bar or an unknown owner is refused before anything is recorded or sent.
    if (s.popup_open || !m || m->bar || !detail::FindWindowRec(s, owner)) return false;
    s.popup_open = true;
    PopupRecord rec{"", at, flags, owner, -1};
    detail::WriteMenuText(s, popup, 0, &rec.items);
    s.popups.push_back(rec);
    // Kept as an index because the vector may grow or shrink while the lock is released.
    record = s.popups.size() - 1;
  }
  SendMessage(owner, WM_ENTERMENULOOP, 1, 0);
  int32_t choice = -1;
  // The loop asks for a choice again after every message it runs.
  auto decided = [&] {
    PopupAnswerer answerer;
    {
      std::lock_guard<std::mutex> lock(s.mu);
      // Queued choices come before the answerer and are used up one per popup, so one injected
      // early waits for the next popup.
      if (!s.popup_choices.empty()) {
        choice = s.popup_choices.front();
        s.popup_choices.pop_front();
        return true;
      }
      // Copied under the lock and called outside it, so the answerer may use calls that take the
      // lock.
      answerer = s.popup_answerer;
    }
    // Without an answerer the popup is cancelled at once. An answerer that returns nothing keeps
    // it open until the next message, while -1 cancels it.
    std::optional<int32_t> answer = answerer ? answerer(popup, at) : std::optional<int32_t>(-1);
    if (answer) choice = *answer;
    return answer.has_value();
  };
  if (!RunModalLoop(decided)) choice = -1;
  std::optional<int32_t> id;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    s.popup_open = false;
    // The menu is looked up again because messages run in the loop may have changed or destroyed
    // it. A position on a separator counts as a cancel.
    id = ChosenId(s, popup, choice);
    if (record < s.popups.size()) s.popups[record].chosen = id ? choice : -1;
  }
  SendMessage(owner, WM_EXITMENULOOP, 1, 0);
  // Posted after WM_EXITMENULOOP is sent, so the owner handles the command once the menu loop is
  // over.
  if (id) PostMessage(owner, WM_COMMAND, static_cast<WParam>(*id & 0xFFFF), 0);
  return true;
}

bool PopupOpen() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.popup_open;
}

std::vector<PopupRecord> TrackedPopups() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.popups;
}

void InjectPopupChoice(int32_t position) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  if (!s.running) return;
  s.popup_choices.push_back(position);
  // An open popup waits for a message: give it one to look at the choice.
  if (s.popup_open && !s.popups.empty()) {
    s.posted.push_back(Message{s.popups.back().owner, WM_NULL, 0, 0, MonotonicMillis(), s.pointer});
    s.wake.notify_all();
  }
}

void InjectPopupCancel() { InjectPopupChoice(-1); }

// A missing item returns before anything is sent. A disabled one still sends the enter and exit
// messages but posts no command and returns false.
bool InjectMenuCommand(WindowHandle window, int32_t id) {
  State& s = TheState();
  bool enabled = false;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    detail::WindowRec* w = detail::FindWindowRec(s, window);
    if (!w || !w->menu || !FindCommand(s, w->menu, id, 0, &enabled)) return false;
  }
  SendMessage(window, WM_ENTERMENULOOP, 0, 0);
  SendMessage(window, WM_EXITMENULOOP, 0, 0);
  if (enabled) PostMessage(window, WM_COMMAND, static_cast<WParam>(id & 0xFFFF), 0);
  return enabled;
}

}  // namespace host
