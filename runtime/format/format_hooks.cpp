// What the log-text routines ask of the window system.
#include "runtime/format/format_hooks.h"

#include <atomic>

namespace mox {
namespace {

int32_t NoDocWindow(int32_t) { return 0; }
WidgetName NoWidget(const ObjectHeader*) { return {0, 0}; }
int32_t NoSysValue(int32_t) { return 0; }
int32_t NoModifiers() { return 0; }
CurrentPixels NoPixels() { return {nullptr, 0, 0}; }

// These are initialised at compile time, so the accessors work even during other files' static
// initialisation.
std::atomic<int32_t (*)(int32_t)> doc_window_code{&NoDocWindow};
std::atomic<WidgetName (*)(const ObjectHeader*)> widget_name{&NoWidget};
std::atomic<int32_t (*)(int32_t)> sys_value{&NoSysValue};
std::atomic<int32_t (*)()> modifier_word{&NoModifiers};
std::atomic<CurrentPixels (*)()> current_pixels{&NoPixels};

template <class Fn>
void Store(std::atomic<Fn>& slot, Fn fn, Fn stand_in) {
  slot.store(fn != nullptr ? fn : stand_in);
}

}  // namespace

void InstallFormatHooks(const FormatHooks& hooks) {
  // The slots change one by one, so a thread that asks meanwhile can meet new and old answers
  // mixed.
  Store(doc_window_code, hooks.doc_window_code, &NoDocWindow);
  Store(widget_name, hooks.widget_name, &NoWidget);
  Store(sys_value, hooks.sys_value, &NoSysValue);
  Store(modifier_word, hooks.modifier_word, &NoModifiers);
  Store(current_pixels, hooks.current_pixels, &NoPixels);
}

int32_t DocWindowCode(int32_t n) { return doc_window_code.load(std::memory_order_relaxed)(n); }

WidgetName NameOfWidget(const ObjectHeader* widget) {
  // The hook is not called for a null widget.
  return IsNullRef(widget) ? WidgetName{0, 0} : widget_name.load()(widget);
}

int32_t SysValue(int32_t n) { return sys_value.load()(n); }

int32_t ModifierWord() { return modifier_word.load()(); }

CurrentPixels CurrentPixBuf() { return current_pixels.load()(); }

}  // namespace mox
