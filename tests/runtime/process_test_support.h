// Helpers of the process tests. The test's main thread is bound as the GUI
// process 'Sys!' before any test runs (the first process of the list, as at
// start-up). Test processes run a closure on their own thread and quit when
// it returns; their names must be unique in the test program.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <semaphore>
#include <string>

#include "host/system/threads.h"
#include "runtime/hooks/front_end_hooks.h"
#include "runtime/processes/process_end.h"
#include "runtime/processes/process_list.h"
#include "runtime/processes/process_start.h"

namespace mox::testing {

inline ProcessRec* BindSystemProcess() {
  static ProcessRec* sys = [] {
    ProcessRec* p = StartProcess(MakeStr(" System!", 0, 0), 0, kSysProcessCode);
    SetGuiThreadId(host::CurrentThreadId());
    return p;
  }();
  return sys;
}

class SystemProcessEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_NE(BindSystemProcess(), nullptr); }
};
inline ::testing::Environment* const kSystemProcessEnvironment =
    ::testing::AddGlobalTestEnvironment(new SystemProcessEnvironment);

using ProcessBody = std::function<void(ProcessRec* self)>;

inline std::mutex& BodiesMutex() {
  static std::mutex mu;
  return mu;
}
inline std::map<std::string, ProcessBody>& Bodies() {
  static std::map<std::string, ProcessBody> bodies;
  return bodies;
}

inline int32_t RunBody(ProcessRec* self) {
  ProcessBody body;
  {
    std::lock_guard<std::mutex> lock(BodiesMutex());
    const Str* name = self->name.load();
    auto it = Bodies().find(std::string(name->Chars(), name->Length()));
    if (it != Bodies().end()) body = std::move(it->second);
  }
  if (body) body(self);
  QuitMyProcess();
  return 0;
}

inline ThreadStartFn ChooseBody(const Str*) { return &RunBody; }

// A name no other test process has: base + "#" + a number.
inline std::string UniqueName(const std::string& base) {
  static std::atomic<int32_t> counter{0};
  return base + "#" + std::to_string(counter.fetch_add(1));
}

// Starts a process that runs body on its own thread, then quits.
inline ProcessRec* StartTestProcess(const std::string& name, ProcessBody body, int32_t code = 0) {
  SetNewThreadHandler(&ChooseBody);
  {
    std::lock_guard<std::mutex> lock(BodiesMutex());
    Bodies()[name] = std::move(body);
  }
  ProcessRec* p = StartProcess(MakeStr(name.data(), static_cast<int32_t>(name.size()), 0), 0, code);
  EXPECT_NE(p, nullptr) << name;
  return p;
}

// Waits until the process's thread has ended.
inline void Join(ProcessRec* p) {
  if (p != nullptr) host::JoinThread(p->thread.load());
}

// A live process that takes no events of its own until it is let go (the
// test reads its queue by polling); then it quits and its thread is joined.
class IdleProcess {
 public:
  explicit IdleProcess(const std::string& base, int32_t code = 0)
      : p_(StartTestProcess(UniqueName(base), [this](ProcessRec*) { go_.acquire(); }, code)) {}
  ~IdleProcess() {
    go_.release();
    Join(p_);
  }
  IdleProcess(const IdleProcess&) = delete;
  IdleProcess& operator=(const IdleProcess&) = delete;
  ProcessRec* get() const { return p_; }

 private:
  std::binary_semaphore go_{0};
  ProcessRec* p_;
};

}  // namespace mox::testing
