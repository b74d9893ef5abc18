/*
 * Routes native window calls through one atomic pointer that is never null: it starts at a
 * do-nothing object and returns to it when null is installed, so users of Native() need no check.
 */
#include "runtime/platform/native_windows.h"

#include <atomic>

namespace mox {
namespace {

class NoNativeWindows final : public NativeWindows {
 public:
  void Show(NativeHandle, bool) override {}
  host::Point ClientOrigin(NativeHandle) override { return {0, 0}; }
  host::Rect WindowRect(NativeHandle) override { return {0, 0, 0, 0}; }
  host::Rect ClientRect(NativeHandle) override { return {0, 0, 0, 0}; }
  void Move(NativeHandle, int32_t, int32_t, int32_t, int32_t) override {}
  void SetText(NativeHandle, const char*) override {}
  intptr_t UserWord(NativeHandle) override { return 0; }
  void Destroy(NativeHandle) override {}
};

NoNativeWindows none;
std::atomic<NativeWindows*> current{&none};

}  // namespace

// The installed object must outlive both its installation and references that Native() has already
// returned.
void SetNativeWindows(NativeWindows* calls) { current.store(calls != nullptr ? calls : &none); }

NativeWindows& Native() { return *current.load(); }

}  // namespace mox
