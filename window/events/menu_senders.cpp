// The worker-side menu calls.
#include "window/events/menu_senders.h"

#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/gooy.h"
#include "window/menus/menus.h"
#include "window/events/park_table.h"
#include "window/requests/requests.h"

namespace mox {
namespace {
// Turns menu calls into Gooy requests. Calls with a text go through SendParked, which sends the
// number of a park slot as data2, while the others send plain words only. SetMenuLine and
// MenuItemText are SetMenuItem with item code 0.
constexpr int32_t kThisModule = kModWindows;

// Sends a request that carries the text in a park slot; a request nobody
// took gives its slot back.
void SendParked(int32_t request, int32_t what, int32_t value, int32_t data1, Ref<Str> text) {
  // The slot holds a reference of its own, so the text survives the release of this function's
  // reference.
  int32_t slot = ParkObj(text.get());
  bool handled = false;
  Gooy(request, what, value, data1, slot, &handled);
  // Otherwise the slot would stay in use, holding its text, until ParkObj ran out of free slots
  // and took it over.
  if (!handled) DropParked(slot);
}

}  // namespace

Ref<WindInfo> NewMenuBar(Ref<Str> menu_text) {
  Checkpoints cp("NewMenuBar", MOX_HERE);
  SendParked(kReqMenuBar, FourCC("MBar"), 0, 0, std::move(menu_text));
  return MenuBarRef();
}

Ref<WindInfo> MenuBarRef() { return Ref<WindInfo>::Retain(MenuBarWindow()); }

void SetMenuItem(int32_t menu_id, int32_t item_code, Ref<Str> text, int32_t shortcut, int32_t position) {
  // Shortcut 'S' (0x53) with position -1 gives 0x0053FFFF; the masks keep a negative position out
  // of the shortcut's half.
  int32_t word = ShiftLeft(shortcut & 0xFF, 16) | (position & 0xFFFF);
  SendParked(kReqAddMenu, menu_id, item_code, word, std::move(text));
}

void SetMenuLine(int32_t menu_id, Ref<Str> text, int32_t shortcut, int32_t position) {
  SetMenuItem(menu_id, 0, std::move(text), shortcut, position);
}

void MenuItemText(int32_t menu_id, int32_t position, Ref<Str> text) {
  SetMenuItem(menu_id, 0, std::move(text), 0, position);
}

void DeleMenuItemsFrom(int32_t menu_id, int32_t position) {
  Gooy(kReqCheckMenu, FourCC("DelM"), menu_id, -1, position);
}

void CheckMenu(int32_t menu_id, int32_t position, int32_t on) {
  Gooy(kReqCheckMenu, FourCC("ChkM"), menu_id, on != 0 ? 1 : 0, position);
}

void MenuDisable(int32_t menu_id, int32_t position, int32_t off) {
  Gooy(kReqCheckMenu, FourCC("DisM"), menu_id, off != 0 ? 1 : 0, position);
}

}  // namespace mox
