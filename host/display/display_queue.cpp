// The message queue of the GUI thread: posting, sending across threads,
// taking in the fixed order, and the modal and pending-message loops.
#include <chrono>
#include <set>

#include "host/system/clock.h"
#include "host/display/display.h"
#include "host/display/display_state.h"
#include "host/display/keys.h"
#include "host/display/messages.h"
#include "host/system/threads.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;

// Runs the messages other threads sent, oldest first. The lock is held on
// entry and on return; it is dropped around each procedure call.
void RunSent(State& s, std::unique_lock<std::mutex>& lock) {
  // The list is read afresh on each pass, because while the lock is dropped other threads may
  // append to it and the procedure may stop the display, which clears it.
  while (!s.sent.empty()) {
    detail::SentRecord* r = s.sent.front();
    // The record leaves the list before the call. A modal loop inside the procedure comes back to
    // RunSent and would otherwise run the same message again.
    s.sent.pop_front();
    lock.unlock();
    MsgResult result = 0;
    try {
      result = detail::CallProc(r->window, r->message, r->p1, r->p2);
    } catch (...) {
      // The lock is taken again before the rethrow, so the caller's lock is held on this way out
      // too.
      lock.lock();
      r->done = true;  // the sender must not wait for ever
      r->cv.notify_all();
      throw;
    }
    lock.lock();
    r->result = result;
    r->done = true;
    // Notifying under the lock matters: the condition variable is part of the sender's record,
    // which may vanish as soon as the sender can take the lock and see done.
    r->cv.notify_all();
  }
}

Message Stamped(State& s, WindowHandle window, uint32_t message, WParam p1, LParam p2) {
  return Message{window, message, p1, p2, MonotonicMillis(), s.pointer};
}

bool PaintPending(State& s, const detail::WindowRec& w) {
  // Controls are left out because AddUpdate hands their update to the parent. A hidden window
  // keeps its update region and is painted once it is shown.
  return !w.control && !RectIsEmpty(w.update) && detail::ShownOnScreen(s, w);
}

// The next queued message in the fixed order.
bool TakeNextQueued(State& s, Message* out, bool timers, bool take_quit,
                    const std::set<WindowHandle>* painted) {
  while (!s.posted.empty()) {
    Message m = s.posted.front();
    s.posted.pop_front();
    if (m.window && !detail::FindWindowRec(s, m.window)) continue;  // destroyed meanwhile
    // Key states change when a message is taken, not when it was queued, so they keep step with
    // the messages the GUI thread has seen.
    detail::ApplyInputToKeyStates(s, m);
    *out = m;
    return true;
  }
  if (s.quit) {
    // A pending quit also holds back paints and timers here; the flag stays set for a loop that
    // does take it.
    if (!take_quit) return false;
    s.quit = false;
    *out = Stamped(s, 0, WM_QUIT, static_cast<WParam>(s.quit_code), 0);
    return true;
  }
  for (auto& [handle, w] : s.windows) {
    // Taking WM_PAINT leaves the update region alone, so the window comes up again until something
    // clears it. The painted set breaks that repetition for PumpPendingMessages.
    if (PaintPending(s, w) && !(painted && painted->count(handle))) {
      *out = Stamped(s, handle, WM_PAINT, 0, 0);
      return true;
    }
  }
  return timers && detail::TakeDueTimerLocked(s, out);
}

// Takes the next queued message; each one taken is a round of the GUI
// thread's loop.
bool TakeQueued(State& s, Message* out, bool timers, bool take_quit,
                const std::set<WindowHandle>* painted) {
  if (!TakeNextQueued(s, out, timers, take_quit, painted)) return false;
  // The round counts at the taking, before the message is dispatched. If GuiRounds gave 5, the
  // next taking makes it 6 and AwaitGuiRound(5, ...) returns.
  ++s.rounds;
  s.round_done.notify_all();
  return true;
}

// This has to look at the same sources as TakeNextQueued; one left out would let WaitMessage sleep
// although there is work.
bool HasQueued(State& s) {
  if (!s.posted.empty() || s.quit) return true;
  for (auto& [handle, w] : s.windows) {
    if (PaintPending(s, w)) return true;
  }
  return detail::NextTimerDueLocked(s) <= MonotonicMillis();
}

// Waits for a wake-up, at most until the next real-clock timer or `deadline`.
void WaitForWork(State& s, std::unique_lock<std::mutex>& lock,
                 std::chrono::steady_clock::time_point deadline) {
  auto until = deadline;
  // Under a virtual clock real time says nothing about when a timer is due, so only a notification
  // or the deadline ends the wait.
  if (!VirtualClockActive() && !s.timers.empty()) {
    int64_t first = detail::NextTimerDueLocked(s);
    // The timer's due time is turned into a steady-clock time: due at 1500 with the clock at 1200
    // gives 300 ms from now, and an overdue timer gives 0.
    auto timer_at = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(std::max<int64_t>(0, first - MonotonicMillis()));
    until = std::min(until, timer_at);
  }
  if (until == std::chrono::steady_clock::time_point::max()) {
    // There is no predicate, so this may return early. Callers loop and look at the queue again.
    s.wake.wait(lock);
  } else {
    s.wake.wait_until(lock, until);
  }
}

bool OnGuiThread(State& s) { return s.running && CurrentThreadId() == s.gui_thread; }

}  // namespace

bool IsDisplayThread() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return OnGuiThread(s);
}

bool PostMessage(WindowHandle window, uint32_t message, WParam p1, LParam p2) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  if (!s.running || !detail::FindWindowRec(s, window)) return false;
  s.posted.push_back(Stamped(s, window, message, p1, p2));
  s.wake.notify_all();
  return true;
}

MsgResult SendMessage(WindowHandle window, uint32_t message, WParam p1, LParam p2) {
  State& s = TheState();
  std::unique_lock<std::mutex> lock(s.mu);
  if (!s.running || !detail::FindWindowRec(s, window)) return 0;
  if (CurrentThreadId() == s.gui_thread) {
    // CallProc takes the same mutex, which is not recursive, so the lock must go first.
    lock.unlock();
    return detail::CallProc(window, message, p1, p2);
  }
  detail::SentRecord record;
  record.window = window;
  record.message = message;
  record.p1 = p1;
  record.p2 = p2;
  // The list holds a bare pointer into this stack frame. That works because the wait below ends
  // only when RunSent or ResetLocked has set done, and both have taken the record off the list by
  // the time the lock is free.
  s.sent.push_back(&record);
  s.wake.notify_all();
  record.cv.wait(lock, [&] { return record.done; });
  return record.result;
}

uint64_t GuiRounds() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.rounds;
}

bool AwaitGuiRound(uint64_t round, int32_t timeout_ms) {
  State& s = TheState();
  std::unique_lock<std::mutex> lock(s.mu);
  return s.round_done.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                               [&] { return s.rounds > round || !s.running; });
}

void PostQuit(int32_t code) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  // The quit is a flag and not a queue entry, so a second call before it is taken only replaces
  // the code.
  s.quit = true;
  s.quit_code = code;
  s.wake.notify_all();
}

bool NextMessage(Message* out) {
  State& s = TheState();
  std::unique_lock<std::mutex> lock(s.mu);
  for (;;) {
    if (!OnGuiThread(s)) {
      *out = Message{0, WM_QUIT, 0, 0, 0, {}};
      return false;
    }
    RunSent(s, lock);
    // A procedure run by RunSent may have stopped the display; going round again lets the check
    // above fill in WM_QUIT.
    if (!s.running) continue;
    if (TakeQueued(s, out, true, true, nullptr)) return out->message != WM_QUIT;
    WaitForWork(s, lock, std::chrono::steady_clock::time_point::max());
  }
}

bool TakeMessage(Message* out) {
  State& s = TheState();
  std::unique_lock<std::mutex> lock(s.mu);
  if (!OnGuiThread(s)) return false;
  RunSent(s, lock);
  // Unlike NextMessage, this returns true for WM_QUIT as well, so the caller has to look at the
  // message.
  return s.running && TakeQueued(s, out, true, true, nullptr);
}

bool WaitMessage(int32_t timeout_ms) {
  State& s = TheState();
  // The deadline is fixed once, so repeated wake-ups don't stretch the timeout. With 0 the queue
  // is looked at once and nothing is waited for.
  auto deadline = timeout_ms < 0 ? std::chrono::steady_clock::time_point::max()
                                 : std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::unique_lock<std::mutex> lock(s.mu);
  for (;;) {
    if (!OnGuiThread(s)) return false;
    // Noted beforehand, since RunSent leaves the list empty.
    bool ran = !s.sent.empty();
    RunSent(s, lock);
    if (!s.running) return false;
    if (ran || HasQueued(s)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    WaitForWork(s, lock, deadline);
  }
}

MsgResult DispatchMessage(const Message& message) {
  if (!message.window) return 0;
  return detail::CallProc(message.window, message.message, message.p1, message.p2);
}

bool TranslateKeyMessage(const Message& message) {
  if (message.message != WM_KEYDOWN) return false;
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  int32_t ch = KeyToAscii(static_cast<int32_t>(message.p1 & 0xFF), s.sync_keys);
  if (ch == 0 || !detail::FindWindowRec(s, message.window)) return false;
  // The character goes to the front so that it is taken before messages already queued: with a
  // key-up waiting, the order becomes WM_CHAR, key-up.
  s.posted.push_front(Stamped(s, message.window, WM_CHAR, static_cast<WParam>(ch), message.p2));
  return true;
}

bool RunModalLoop(const std::function<bool()>& done) {
  State& s = TheState();
  // done() runs without the lock, so it may call functions that take it.
  while (!done()) {
    Message m;
    {
      std::unique_lock<std::mutex> lock(s.mu);
      if (!OnGuiThread(s)) return false;
      if (!s.sent.empty()) {
        RunSent(s, lock);
        continue;  // ask done() again
      }
      if (!TakeQueued(s, &m, true, true, nullptr)) {
        WaitForWork(s, lock, std::chrono::steady_clock::time_point::max());
        continue;
      }
    }
    if (m.message == WM_QUIT) {
      // Taking the quit cleared the flag, so it is set again with the same code.
      PostQuit(static_cast<int32_t>(m.p1));
      return false;
    }
    TranslateKeyMessage(m);
    DispatchMessage(m);
  }
  return true;
}

int32_t PumpPendingMessages() {
  State& s = TheState();
  std::set<WindowHandle> painted;
  int32_t count = 0;
  for (;;) {
    Message m;
    {
      std::unique_lock<std::mutex> lock(s.mu);
      if (!OnGuiThread(s)) break;
      RunSent(s, lock);
      if (!s.running || !TakeQueued(s, &m, false, false, &painted)) break;
    }
    // Noting the window here lets the loop end even when its procedure leaves the update region as
    // it is.
    if (m.message == WM_PAINT) painted.insert(m.window);
    TranslateKeyMessage(m);
    DispatchMessage(m);
    ++count;
  }
  return count;
}

}  // namespace host
