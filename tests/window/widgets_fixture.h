// The fixture of the widget, menu, status and progress tests: the test's
// thread is the GUI thread ('Sys!') with a headless display, the window
// system installed and the hidden main window made; the menu tables are
// empty, and there is no status window and no progress dialog. Every window record the window system made (in the
// window list, in the free list, or handed to Keep) is deleted at the end
// with its widget tree, the menu-bar holder with its menu widgets included.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <semaphore>
#include <string>
#include <vector>

#include "host/display/controls.h"
#include "host/display/display.h"
#include "host/display/messages.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/window_list.h"
#include "runtime/text/strings.h"
#include "tests/runtime/process_test_support.h"
#include "window/menus/menus.h"
#include "window/widgets/progress_dialog.h"
#include "window/widgets/status_window.h"
#include "window/windows/window_handlers.h"
#include "host/answers/answers.h"
#include "host/system/clock.h"
#include "runtime/processes/event.h"
#include "runtime/format/format_hooks.h"
#include "runtime/processes/named_locks.h"
#include "runtime/platform/display_native_windows.h"
#include "runtime/platform/do_win_event.h"
#include "runtime/platform/gui_slots.h"
#include "runtime/platform/gui_state.h"
#include "runtime/platform/modifier_keys.h"
#include "runtime/platform/win_proc_hooks.h"
#include "runtime/platform/window_manager_hooks.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_events.h"
#include "runtime/hooks/window_hooks.h"
#include "tests/runtime/string_test_support.h"
#include "window/events/park_table.h"
#include "window/windows/window_numbers.h"
#include "window/requests/system_inits.h"

namespace mox::testing {

constexpr int32_t kWorkerCode = FourCC("Wrkr");

// The widgets of a tree, children before their parents.
inline void CollectTree(Widgit* first, std::vector<Widgit*>* out) {
  for (Widgit* w = first; !IsNullRef(w); w = w->next_sibling) {
    CollectTree(w->first_child, out);
    out->push_back(w);
  }
}

// The text of a native control ("" for none).
inline std::string ControlText(NativeHandle control) {
  auto info = host::ControlOf(control);
  return info ? info->text : std::string();
}

inline std::string Chars(const Str* s) { return IsNullRef(s) ? std::string() : std::string(s->Chars(), s->Length()); }

// Lets the GUI thread run requests until the process has quit, then joins it.
inline void AwaitQuit(ProcessRec* p) {
  while (p->code.load() != 0) {
    host::WaitMessage(5);  // runs sent requests; real time, whatever the test's clock
    host::Message m;
    while (host::TakeMessage(&m)) host::DispatchMessage(m);
  }
  Join(p);
}

// Runs `work` on a worker process (code 'Wrkr') while the GUI thread
// dispatches, until the worker has quit (its quit closes its windows through
// requests); the work's result.
template <class Work>
auto OnWorker(Work work) -> decltype(work()) {
  decltype(work()) result{};
  ProcessRec* worker = StartTestProcess(UniqueName("Worker"), [&](ProcessRec*) { result = work(); }, kWorkerCode);
  AwaitQuit(worker);
  return result;
}

// The words of the next event of the process, taken without waiting (what
// is 0 when there was none).
struct QueuedEvent {
  int32_t what = 0;
  int32_t value = 0;
  int32_t data1 = 0;
  int32_t data2 = 0;
  ProcessRec* sender = nullptr;
};
inline QueuedEvent NextQueued(ProcessRec* p) {
  Event e;
  InitObjHeader(&e, -kEventWords, kEventCode);
  if (NextEvent(&e, p) == 0) return {};
  return {e.what, e.value, e.data1, e.data2, e.sender};
}

// Pumps the GUI thread's messages until done() holds (real time between
// looks, whatever the test's clock).
template <class Done>
void DispatchUntil(Done done) {
  while (!done()) {
    host::WaitMessage(5);
    host::Message m;
    while (host::TakeMessage(&m)) host::DispatchMessage(m);
  }
}

// A worker process that lives for the test and runs what it is given, while
// the GUI thread dispatches; when it goes it quits, which closes its windows.
class Worker {
 public:
  Worker() : p_(StartTestProcess(UniqueName("Worker"), [this](ProcessRec*) { Loop(); }, kWorkerCode)) {}
  ~Worker() {
    Hand({});
    AwaitQuit(p_);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  template <class Work>
  auto Run(Work work) -> decltype(work()) {
    decltype(work()) result{};
    std::atomic<bool> done{false};
    Hand([&] {
      result = work();
      done.store(true);
    });
    DispatchUntil([&] { return done.load(); });
    return result;
  }
  ProcessRec* get() const { return p_; }

 private:
  void Loop() {
    for (;;) {
      ready_.acquire();
      std::function<void()> work = std::move(work_);
      if (!work) return;
      work();
    }
  }
  void Hand(std::function<void()> work) {
    work_ = std::move(work);
    ready_.release();
  }

  std::binary_semaphore ready_{0};
  std::function<void()> work_;
  ProcessRec* p_;
};

// A live process that owns windows and takes no events of its own (the test
// reads its queue); when it goes it quits, which closes its windows.
class OwnerProcess {
 public:
  explicit OwnerProcess(int32_t code)
      : p_(StartTestProcess(UniqueName("Owner"), [this](ProcessRec*) { go_.acquire(); }, code)) {}
  ~OwnerProcess() {
    go_.release();
    AwaitQuit(p_);
  }
  OwnerProcess(const OwnerProcess&) = delete;
  OwnerProcess& operator=(const OwnerProcess&) = delete;
  ProcessRec* get() const { return p_; }
  int32_t code() const { return p_->code.load(); }

 private:
  std::binary_semaphore go_{0};
  ProcessRec* p_;
};

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(BindSystemProcess(), nullptr);
    ResetGuiState();
    SetModifierWord(0);
    ASSERT_TRUE(host::StartDisplay({}));
    UseDisplayNativeWindows();
    InstallWindowSystem();
    ASSERT_NE(CreateMainWindow(), 0);
    host::ProgramAnswerer().SetTerminal(nullptr);  // questions take the script's answers, else the default
    host::ProgramAnswerer().SetScript({});
    InitMenuCommandTable();
    ResetMenuText();
    SetDefaultWinSize(kUnsetPosition);
    numbers_in_use_ = WinNumMask();
  }
  void TearDown() override {
    std::vector<WindInfo*> records = kept_;
    for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) records.push_back(w);
    while (WindInfo* w = TakeDeferredWindow()) records.push_back(w);
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    std::vector<Widgit*> widgets = kept_widgets_;
    for (WindInfo* w : records) CollectTree(w->first_child, &widgets);
    std::sort(widgets.begin(), widgets.end());
    widgets.erase(std::unique(widgets.begin(), widgets.end()), widgets.end());
    for (Widgit* w : widgets) {  // unlinked first: the order of deletion does not matter
      w->parent = nullptr;
      w->window = nullptr;
      w->first_child = nullptr;
    }
    for (Widgit* w : widgets) delete w;
    for (WindInfo* w : records) {
      w->first_child = nullptr;
      if (w->kind == FourCC("MBar")) w->handle = 0;  // a menu, not a window
      delete w;
    }
    FreeNewWindowNumbers();
    ResetStatusWindow();
    ResetProgressDialog();
    ResetMenuText();
    SetMenuBarWindow(nullptr);
    SetDefaultWinSize(kUnsetPosition);
    SetNativeWindows(nullptr);
    host::StopDisplay();
    host::ProgramAnswerer().SetScript({});
    host::UseRealClock();
    for (int32_t n = host::kFirstGuiRequest; n <= static_cast<int32_t>(host::kLastGuiRequest); ++n) {
      SetGuiRequestHandler(n, nullptr);
    }
    InstallWinProcHooks({});
    InstallWindowManagerHooks({});
    InstallWindowHooks({});
    InstallQuitProcess(nullptr);
    InstallFormatHooks({});
    SetActiveHandle(0);
    SetPendingPopup(nullptr);
    ResetGuiState();
    SetModifierWord(0);
    while (NextQueued(BindSystemProcess()).what != 0) {
    }
    EXPECT_EQ(host::SemaphoreCount(LockHandle(NamedLock::kGooLok)), 1) << "\" GooLok\" is left taken";
    EXPECT_EQ(TakeGooText().get(), nullptr);
    EXPECT_EQ(TakeGooRect().get(), nullptr);
    EXPECT_EQ(TakeGooWidget().get(), nullptr);
    EXPECT_EQ(ParkedMask(), 0u) << "a park slot is left taken";
  }

  // A record (and its tree as it is now) that left the lists, deleted at the end.
  void KeepClosed(WindInfo* w) {
    kept_.push_back(w);
    CollectTree(w->first_child, &kept_widgets_);
  }
  // The window numbers the test's windows took go back (the status window's
  // and the progress dialog's records keep ids of their own, so their
  // numbers would stay taken for the next test).
  void FreeNewWindowNumbers() {
    for (int32_t n = 0; n < 32; ++n) {
      if ((numbers_in_use_ >> n & 1) != 0) continue;
      WindInfo probe;  // an id with bit n: "00" and the two digits of n
      probe.id = FourCC("0000") + (n / 10 << 8) + n % 10;
      FreeWinNum(&probe);
    }
  }
  // A widget that left every tree, deleted at the end.
  void KeepWidget(Widgit* w) { kept_widgets_.push_back(w); }

 private:
  uint32_t numbers_in_use_ = 0;
  std::vector<WindInfo*> kept_;
  std::vector<Widgit*> kept_widgets_;
};

}  // namespace mox::testing
