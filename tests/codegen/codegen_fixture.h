// The fixture of the code-generation tests: the kit's runner (a compile
// begun on a process of its own, with the application's stack), status
// lines recorded through the status hooks, the virtual clock (the monotonic
// count at 0, moving only when a test advances it), and modifier keys the
// test holds through the poll hooks. Layout cells are set and read as one
// row of six.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "grammar_lib/tables/image_array.h"
#include "grammar_lib/compile/poll_hooks.h"
#include "grammar_lib/compile/status_hook.h"
#include "host/system/clock.h"
#include "tests/kit/kit_runner.h"

namespace mox::testing {

// The layout cells 0 to 5.
using LayoutCells = std::array<int32_t, 6>;

class CodegenTest : public KitTest {
 protected:
  void SetUp() override {
    host::UseVirtualClock({2026, 12, 27, 0, 19, 30, 0, 0});
    KitTest::SetUp();
    {
      std::lock_guard<std::mutex> lock(status_mu_);
      status_lines_.clear();
    }
    held_keys_ = kStateBit;
    InstallStatusHooks({.status_msg = &RecordStatus});
    InstallPollHooks({.system_state = &HeldKeys});
  }
  void TearDown() override {
    InstallStatusHooks({});
    InstallPollHooks({});
    KitTest::TearDown();
    host::UseRealClock();
  }

  // The status lines shown so far.
  static std::vector<std::string> StatusLines() {
    std::lock_guard<std::mutex> lock(status_mu_);
    return status_lines_;
  }
  // The modifier keys the poll reads from now on (1 Caps Lock, 2 Shift, ...).
  static void HoldKeys(int32_t modifiers) { held_keys_ = kStateBit | modifiers; }

  // A new image of 16 cells with the layout cells given (on the compile's
  // process, after MoxBegin).
  static void SetLayout(const LayoutCells& cells) {
    fnnewimage(kImageCells);
    for (size_t i = 0; i < cells.size(); ++i) fnputat(static_cast<int32_t>(i), cells[i]);
  }
  static LayoutCells Layout() {
    LayoutCells cells{};
    for (size_t i = 0; i < cells.size(); ++i) {
      __int__ box{kStackRecord};
      fngetat(static_cast<int32_t>(i), &box);
      cells[i] = box.value;
    }
    return cells;
  }

 private:
  static constexpr int32_t kStateBit = 0x10000000;
  static constexpr int32_t kImageCells = 16;

  static void RecordStatus(Ref<Str> text) {
    std::lock_guard<std::mutex> lock(status_mu_);
    status_lines_.emplace_back(text ? std::string(text->Chars(), static_cast<size_t>(text->Length())) : "");
  }
  static int32_t HeldKeys() { return held_keys_; }

  static inline std::mutex status_mu_;
  static inline std::vector<std::string> status_lines_;
  static inline std::atomic<int32_t> held_keys_{kStateBit};
};

}  // namespace mox::testing
