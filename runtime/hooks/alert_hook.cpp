// The run time shows alerts through the window system.
#include "runtime/hooks/alert_hook.h"

#include <atomic>
#include <cstdio>

namespace mox {
namespace {

int32_t AlertToStderr(Ref<Str> text, int32_t kind, int32_t) {
  // The kind is unpacked high byte first, so 'Stop' prints in reading order; the closing 0 ends
  // the string for %s.
  char code[5] = {static_cast<char>(kind >> 24), static_cast<char>(kind >> 16), static_cast<char>(kind >> 8),
                  static_cast<char>(kind), 0};
  std::fprintf(stderr, "[%s] %s\n", code, text ? text->Chars() : "");
  return 0;
}

// Never null, since SetAlertHandler swaps null for AlertToStderr; ShowAlert therefore calls it
// untested.
std::atomic<AlertFn> handler{&AlertToStderr};

}  // namespace

void SetAlertHandler(AlertFn fn) { handler.store(fn != nullptr ? fn : &AlertToStderr); }

int32_t ShowAlert(Ref<Str> text, int32_t kind, int32_t buttons) {
  return handler.load()(std::move(text), kind, buttons);
}

}  // namespace mox
