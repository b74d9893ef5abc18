// Requests that build and change menus, the Undo item, and popup menus.
#include "host/display/menus.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/format/log_time.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gooy.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "window/documents_link/documents_calls.h"
#include "window/events/input_handlers.h"
#include "window/menus/menus.h"
#include "window/events/park_table.h"
#include "window/requests/request_support.h"
#include "window/requests/requests.h"

namespace mox {
namespace {
void LogNoMenuBar(const char* what) {
  if (DebugLogOpen()) LogLine(what).Text(LogTimeStamp()).Write();
}

// 2091 'DelM', 'ChkM', 'DisM': value = the menu id, data1 = the state,
// data2 = the item position.
void CheckMenu(int32_t, Event* record) {
  WindInfo* bar = MenuBarWindow();
  if (bar == nullptr) {
    LogNoMenuBar("!! _CheckMenu 0");
    return;
  }
  Check_Menu(record->value, record->data2, record->data1, record->what == FourCC("DisM") ? 1 : 0, bar->first_child);
}

// The popup ("Menu" widget) of the menu bar whose id is the code, or null.
Widgit* FindPopup(const WindInfo* bar, int32_t code) {
  for (Widgit* w = bar->first_child; w != nullptr; w = w->next_sibling) {
    if (w->kind == FourCC("Menu") && w->id == code) return w;
  }
  return nullptr;
}

// 2092: what = the menu's id; value = the item code; data1 = shortcut << 16
// | position; data2 = the park slot of the item text.
void AddMenuItem(int32_t, Event* record) {
  Ref<ObjectHeader> text = TakeParked(record->data2);
  WindInfo* bar = MenuBarWindow();
  if (bar == nullptr) {
    LogNoMenuBar("!! _AddMenu 0");
    return;
  }
  Widgit* popup = FindPopup(bar, record->what);
  if (popup == nullptr) return;
  Add_MenuStuff(bar, bar->handle, popup->handle, record->value, AsString(std::move(text)),
                record->data1, record->sender);
}

// 2093 'UnEs' (GooText = the Undo item's text), 'Undo' (value = the process
// code, data2 = the window id) and 'Cant'.
void UndoMenu(int32_t, Event* record) {
  Ref<Str> text;
  if (record->what == FourCC("UnEs")) {
    text = TakeGooText();
    ReleaseLock(NamedLock::kGooLok);
  }
  if (MenuBarWindow() == nullptr) {
    if (DebugLogOpen()) LogLine("!! _UndoMenu 0 ").Text(CodeToStr(record->what)).Text(LogTimeStamp()).Write();
    return;
  }
  if (record->what == FourCC("UnEs")) {
    UndoMenuText(std::move(text));
  } else if (record->what == FourCC("Undo")) {
    Start_Undo(-4, RequestWindow(record), FindProcessByCode(record->value));
  } else if (record->what == FourCC("Cant")) {
    Menu_Undo(3, ".");
  }
}

// 2094 'MBar': a new menu bar owned by the sender, its whole menu text
// (parked in data2) appended.
void NewMenuBar(int32_t, Event* record) {
  Ref<ObjectHeader> text = TakeParked(record->data2);
  host::MenuHandle handle = host::CreateMenuBar();
  int32_t owner = ProcessCode(record->sender);
  WindInfo* bar = NewWindowRec(nullptr, FourCC("MBar"), owner, handle, nullptr).Leak();
  if (bar == nullptr) return;
  SetMenuBarWindow(bar);
  if (DebugLogOpen()) LogLine(" _NewMenBar ").Text(CodeToStr(owner)).Text(LogTimeStamp()).Write();
  Add_MenuStuff(bar, handle, 0, 0, AsString(std::move(text)), -1, record->sender);
}

// 2095 'PopM': value = the lift in lines, data1 = the screen point, data2 =
// the park slot of the lines. Answered 0x80000000 until the choice comes.
void PopupMenu(int32_t, Event* record) {
  Ref<ObjectHeader> lines = TakeParked(record->data2);
  if (!lines) {
    record->value = -1;
    return;
  }
  int32_t lift = record->value;
  record->value = kNoAnswerYet;
  SetPendingPopup(record);
  Do_PopMen(record->data1, std::move(lines), lift, record->sender);
}

}  // namespace

void RegisterMenuRequests() {
  SetGuiRequestHandler(kReqCheckMenu, &CheckMenu);
  SetGuiRequestHandler(kReqAddMenu, &AddMenuItem);
  SetGuiRequestHandler(kReqUndoMenu, &UndoMenu);
  SetGuiRequestHandler(kReqMenuBar, &NewMenuBar);
  SetGuiRequestHandler(kReqPopup, &PopupMenu);
}

}  // namespace mox
