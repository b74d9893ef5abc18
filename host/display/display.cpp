// Starting and stopping the display.
#include "host/display/display.h"

#include "host/display/display_state.h"
#include "host/display/keys.h"
#include "host/system/threads.h"

namespace host {
namespace {

// Empties every table; the lock is held.
void ResetLocked(detail::State& s) {
  // Each record lives on the stack of a sender blocked in SendMessage. The lock is held until the
  // list is cleared, so no sender can wake and destroy its record while the list still points to
  // it.
  for (detail::SentRecord* r : s.sent) {
    r->result = 0;
    r->done = true;
    r->cv.notify_all();
  }
  s.sent.clear();
  s.classes.clear();
  s.windows.clear();
  s.next_window = 1;
  s.default_placements = 0;
  s.z_order.clear();
  s.active = s.focus = s.capture = 0;
  s.posted.clear();
  s.quit = false;
  s.quit_code = 0;
  s.timers.clear();
  s.menus.clear();
  s.next_menu = 1;
  s.popup_open = false;
  s.popup_choices.clear();
  s.popup_answerer = nullptr;
  s.popups.clear();
  std::fill(std::begin(s.keys), std::end(s.keys), 0);
  std::fill(std::begin(s.sync_keys), std::end(s.sync_keys), 0);
  s.pointer = Point{0, 0};
  s.pointer_shape = PointerShape::kArrow;
  s.clipboard.reset();
  s.drop_targets.clear();
}

}  // namespace

// Without keys the names are still parsed, into a throwaway list, so a bad key name is reported
// either way.
std::string DisplayOptionsFault(const DisplayOptions& options, std::vector<int32_t>* keys) {
  if (options.display == "x11") return "the x11 display is not available yet";
  if (options.display != "headless") return "unknown display: " + options.display;
  std::vector<int32_t> held;
  std::string why;
  if (!ParseKeysOption(options.keys, keys != nullptr ? keys : &held, &why)) return why;
  return "";
}

bool StartDisplay(const DisplayOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::vector<int32_t> keys;
  // The options are checked before the state is touched, so a bad option leaves a running display
  // as it was.
  if (std::string why = DisplayOptionsFault(options, &keys); !why.empty()) return fail(why);
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.running) return fail("the display is already running");
  ResetLocked(s);
  s.running = true;
  s.gui_thread = CurrentThreadId();
  s.screen = options.screen;
  // Caps lock gets 0x01 where the other held keys get 0x80; the reset has left the rest at 0.
  for (int32_t key : keys) s.keys[key] |= key == kKeyCapsLock ? 0x01 : 0x80;
  // TranslateKeyMessage reads sync_keys, so the held keys must be there before the first message
  // is taken.
  std::copy(std::begin(s.keys), std::end(s.keys), std::begin(s.sync_keys));
  detail::RegisterControlClassesLocked(s);
  return true;
}

void StopDisplay() {
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  ResetLocked(s);
  // Waiters wake only once the lock is free, and then find running false: NextMessage ends and
  // AwaitGuiRound returns true.
  s.running = false;
  s.gui_thread = 0;
  s.wake.notify_all();
  s.round_done.notify_all();
}

bool DisplayRunning() {
  detail::State& s = detail::TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.running;
}

}  // namespace host
