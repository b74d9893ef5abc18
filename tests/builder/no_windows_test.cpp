// The builder's tests run without a window system, on a thread bound as
// 'Sys!' (the compile fixtures bind it). A request to make a window is then
// refused here: its slots emptied and " GooLok" given back, so the split's
// progress dialog is simply not made, as in a run without windows.
#include <gtest/gtest.h>

#include "runtime/named_locks.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_slots.h"
#include "window/requests.h"

namespace mox::testing {
namespace {

void RefuseNewWindow(int32_t, Event* record) {
  TakeGooText();
  TakeGooRect();
  record->value = 0;
  ReleaseLock(NamedLock::kGooLok);
}

class NoWindowSystem : public ::testing::Environment {
 public:
  void SetUp() override { SetGuiRequestHandler(kReqNewWindow, &RefuseNewWindow); }
};

::testing::Environment* const kNoWindowSystem = ::testing::AddGlobalTestEnvironment(new NoWindowSystem);

}  // namespace
}  // namespace mox::testing
