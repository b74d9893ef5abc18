// The fixture of the widget, menu, status and progress tests: the window
// system of window_fixture.h with empty menu tables, no status window and
// no progress dialog. Every window record the window system made (in the
// window list, in the free list, or handed to Keep) is deleted at the end
// with its widget tree, the menu-bar holder with its menu widgets included.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "host/controls.h"
#include "host/display.h"
#include "host/messages.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/window_list.h"
#include "runtime/strings.h"
#include "tests/runtime/process_test_support.h"
#include "window/menus.h"
#include "window/progress_dialog.h"
#include "window/status_window.h"
#include "window/window_handlers.h"
#include "window_fixture.h"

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

// Runs `work` on a worker process (code 'Wrkr') while the GUI thread
// dispatches, until the worker has quit (its quit closes its windows through
// requests); the work's result.
template <class Work>
auto OnWorker(Work work) -> decltype(work()) {
  decltype(work()) result{};
  ProcessRec* worker = StartTestProcess(UniqueName("Worker"), [&](ProcessRec*) { result = work(); }, kWorkerCode);
  while (worker->code.load() != 0) {
    host::WaitMessage(5);  // runs sent requests; real time, whatever the test's clock
    host::Message m;
    while (host::TakeMessage(&m)) host::DispatchMessage(m);
  }
  Join(worker);
  return result;
}

class WidgetsTest : public WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    InitMenuCommandTable();
    ResetMenuText();
    SetDefaultWinSize(kUnsetPosition);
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
    ResetStatusWindow();
    ResetProgressDialog();
    ResetMenuText();
    SetMenuBarWindow(nullptr);
    SetDefaultWinSize(kUnsetPosition);
    Gui().topmost.store(0);
    WindowSystemTest::TearDown();
  }

  // A record (and its tree as it is now) that left the lists, deleted at the end.
  void KeepClosed(WindInfo* w) {
    kept_.push_back(w);
    CollectTree(w->first_child, &kept_widgets_);
  }

 private:
  std::vector<WindInfo*> kept_;
  std::vector<Widgit*> kept_widgets_;
};

}  // namespace mox::testing
