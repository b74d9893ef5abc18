// What the compile asks of the status window.
#include "grammar_lib/compile/status_hook.h"

#include <atomic>
#include <cstdio>

namespace mox {
namespace {

void StatusToStderr(Ref<Str> text) { std::fprintf(stderr, "moxc: %s\n", text ? text->Chars() : ""); }
void NoTitle(Ref<Str>) {}
bool NotShown() { return false; }
const ObjectHeader* NoObject() { return nullptr; }
const ObjectHeader* NoWindow(const ObjectHeader*) { return nullptr; }
void NoMove(const ObjectHeader*, int32_t) {}

std::atomic<void (*)(Ref<Str>)> status_msg{&StatusToStderr};
std::atomic<void (*)(Ref<Str>)> retitle{&NoTitle};
std::atomic<bool (*)()> shown{&NotShown};
std::atomic<const ObjectHeader* (*)()> status_object{&NoObject};
std::atomic<const ObjectHeader* (*)(const ObjectHeader*)> window_of{&NoWindow};
std::atomic<void (*)(const ObjectHeader*, int32_t)> move_window{&NoMove};

template <class Fn>
void Put(std::atomic<Fn>& slot, Fn fn, Fn fallback) {
  // A slot never becomes null, which is why the wrappers call through it untested.
  slot.store(fn != nullptr ? fn : fallback);
}

}  // namespace

void InstallStatusHooks(const StatusHooks& hooks) {
  Put(status_msg, hooks.status_msg, &StatusToStderr);
  Put(retitle, hooks.retitle, &NoTitle);
  Put(shown, hooks.shown, &NotShown);
  Put(status_object, hooks.status_object, &NoObject);
  Put(window_of, hooks.window_of, &NoWindow);
  Put(move_window, hooks.move_window, &NoMove);
}

void StatusLine(Ref<Str> text) { status_msg.load()(std::move(text)); }
void RetitleStatus(Ref<Str> title) { retitle.load()(std::move(title)); }
bool StatusWindowShown() { return shown.load()(); }
const ObjectHeader* StatusObject() { return status_object.load()(); }
// The status object is handed on unchecked, so an installed routine receives a null one as it is.
const ObjectHeader* StatusWindowOf(const ObjectHeader* status) { return window_of.load()(status); }
void MoveStatusWindow(const ObjectHeader* window, int32_t top_left) { move_window.load()(window, top_left); }

}  // namespace mox
