// The display: the message-queue engine of the window system. One GUI thread
// (the one that started the display) owns every window and runs every window
// procedure. Other threads post messages, or send them and block until the GUI
// thread ran the procedure; a send on the GUI thread is a direct call.
//
// The GUI thread takes messages in this order: messages sent by other threads
// (run inside the taking call, never returned), posted messages and injected
// input in the order queued, the quit message, WM_PAINT for a visible window
// with a pending update region (lowest handle first), then WM_TIMER for the
// timer due first. Every modal loop (RunModalLoop, popup tracking) keeps
// taking and dispatching messages, so sends from other threads never wait on
// a modal GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

struct DisplayOptions {
  std::string display = "headless";  // the only display built so far
  std::string keys;                  // the --keys list: caps, shift, ctrl, apps, alt, esc
  Size screen{1024, 768};
};

// What is wrong with the options ("" when nothing): an unknown or unbuilt
// display, an unknown key name. The held keys' codes go to *keys when given.
std::string DisplayOptionsFault(const DisplayOptions& options, std::vector<int32_t>* keys = nullptr);

// Binds the calling thread as the GUI thread and starts an empty display with
// fresh handle counters. False (with a reason in *error) for an unknown display
// or key name, or when a display is already running.
bool StartDisplay(const DisplayOptions& options, std::string* error = nullptr);
// Destroys every window, menu, class and timer, and releases every blocked
// sender with the result 0. Call it on the GUI thread.
void StopDisplay();
bool DisplayRunning();
bool IsDisplayThread();

// False when the window does not exist.
bool PostMessage(WindowHandle window, uint32_t message, WParam p1, LParam p2);
// The window procedure's result; 0 when the window does not exist or the
// display stops before the GUI thread took the message.
MsgResult SendMessage(WindowHandle window, uint32_t message, WParam p1, LParam p2);
// The rounds of the GUI thread's loop so far: the queued messages (posted,
// input, paint, timer) it has taken; running sent messages is no round.
uint64_t GuiRounds();
// Waits until the GUI thread has gone round after GuiRounds() gave `round`,
// at most timeout_ms; true when it did or the display stopped.
bool AwaitGuiRound(uint64_t round, int32_t timeout_ms);

// Asks the GUI thread's loop to end: NextMessage gives WM_QUIT once the
// posted messages are taken.
void PostQuit(int32_t code);

// GUI thread only. Waits for the next message; false for WM_QUIT (then in
// *out, p1 holding the code), when the display stops, or on another thread.
bool NextMessage(Message* out);
// The same without waiting: false when nothing is queued.
bool TakeMessage(Message* out);
// Waits up to timeout_ms of real time (a negative time: without limit) for a
// message to take, running sent messages meanwhile; true when one is ready or
// a sent message ran.
bool WaitMessage(int32_t timeout_ms);
// Calls the window procedure; 0 for a message without a window.
MsgResult DispatchMessage(const Message& message);
// For WM_KEYDOWN of a key that gives a character, queues WM_CHAR to be taken
// next; true when it did.
bool TranslateKeyMessage(const Message& message);

// A modal loop: takes, translates and dispatches messages until done() holds;
// done() is asked again after every message, sent ones included. False when WM_QUIT ended it (the quit is posted again for
// the outer loop) or on another thread.
bool RunModalLoop(const std::function<bool()>& done);
// Dispatches what is queued now and what that queues in turn, timers left
// out, each window painted at most once; stops before a quit. Returns the
// number of messages dispatched.
int32_t PumpPendingMessages();

}  // namespace host
