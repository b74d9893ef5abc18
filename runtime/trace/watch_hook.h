// The watch hook: a debugging aid that follows one word of memory. While a
// watch address is set, WatchHook copies the word it points to into the watch
// value whenever they differ, so a debugger can break on the value's change.
// The message loop and the window procedure call it.
#pragma once

#include <cstdint>

namespace mox {

// Null stops watching.
void SetWatchAddress(const int32_t* address);
const int32_t* WatchAddress();
int32_t WatchValue();

void WatchHook();

}  // namespace mox
