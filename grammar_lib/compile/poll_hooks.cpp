// What the poll and the abort ask of the window system and the document layer.
#include "grammar_lib/compile/poll_hooks.h"

#include <atomic>
#include <string>

#include "host/display/clipboard.h"
#include "window/state/system_values.h"

namespace mox {
namespace {

constexpr int32_t kStateMark = 0x10000000;

// The mark keeps the word from being 0 when no modifier is down; the application key with Escape
// gives 0x10000028.
int32_t StateFromModifiers() { return kStateMark | GetSysValue(kSysModifierField); }
void NoCursor() {}
void NoAutoEvent(Event*) {}
// A null text leaves the clipboard as it was.
void HostClipText(Ref<Str> text) {
  if (text) host::SetClipboardText(std::string(text->Chars(), static_cast<size_t>(text->Length())));
}

std::atomic<int32_t (*)()> system_state{&StateFromModifiers};
std::atomic<void (*)()> busy_cursor{&NoCursor};
std::atomic<void (*)(Event*)> auto_event{&NoAutoEvent};
std::atomic<void (*)(Ref<Str>)> clip_text{&HostClipText};

}  // namespace

// The slots are stored one by one, so a poll running on another thread meanwhile can meet new and
// old routines mixed.
void InstallPollHooks(const PollHooks& hooks) {
  system_state.store(hooks.system_state != nullptr ? hooks.system_state : &StateFromModifiers);
  busy_cursor.store(hooks.busy_cursor != nullptr ? hooks.busy_cursor : &NoCursor);
  auto_event.store(hooks.auto_event != nullptr ? hooks.auto_event : &NoAutoEvent);
  clip_text.store(hooks.clip_text != nullptr ? hooks.clip_text : &HostClipText);
}

int32_t PollSystemState() { return system_state.load()(); }
void PollBusyCursor() { busy_cursor.load()(); }
void PollAutoEvent(Event* event) { auto_event.load()(event); }
void ClipText(Ref<Str> text) { clip_text.load()(std::move(text)); }

}  // namespace mox
