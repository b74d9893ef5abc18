#include "host/semaphores.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace host {
namespace {

// The count is an atomic, so an uncontended take or release costs one
// compare-and-swap; the mutex and condition variable are used only when a
// thread has to wait. A waiter announces itself in `waiters` before it looks
// at the count under the mutex, and a releaser looks at `waiters` after it
// raised the count, so no wake-up is lost.
struct Sem {
  std::string name;
  std::atomic<int32_t> count{0};
  int32_t maximum = 0;
  std::atomic<int32_t> waiters{0};
  std::mutex mu;
  std::condition_variable cv;

  bool TryTake() {
    int32_t c = count.load();
    while (c > 0) {
      if (count.compare_exchange_weak(c, c - 1)) return true;
    }
    return false;
  }
};

// Semaphores live until the program ends, so lookups need no lock: a handle
// is an index into a fixed table whose slots are written once.
constexpr int32_t kMaxSemaphores = 8192;
std::array<std::atomic<Sem*>, kMaxSemaphores> sems{};
int32_t sem_count = 0;  // under table_mu
std::mutex table_mu;
std::map<std::string, SemHandle> by_name;

Sem* Find(SemHandle h) {
  if (h <= 0 || h > kMaxSemaphores) return nullptr;
  return sems[h - 1].load(std::memory_order_acquire);
}

}  // namespace

SemHandle CreateSemaphore(const std::string& name, int32_t initial, int32_t maximum) {
  if (initial < 0 || maximum <= 0 || initial > maximum) return 0;
  std::lock_guard<std::mutex> lock(table_mu);
  if (!name.empty()) {
    auto it = by_name.find(name);
    if (it != by_name.end()) return it->second;
  }
  if (sem_count == kMaxSemaphores) return 0;
  auto* s = new Sem;
  s->name = name;
  s->count = initial;
  s->maximum = maximum;
  SemHandle h = ++sem_count;
  sems[h - 1].store(s, std::memory_order_release);
  if (!name.empty()) by_name[name] = h;
  return h;
}

SemHandle OpenSemaphore(const std::string& name) {
  std::lock_guard<std::mutex> lock(table_mu);
  auto it = by_name.find(name);
  return it == by_name.end() ? 0 : it->second;
}

bool ReleaseSemaphore(SemHandle sem, int32_t count, int32_t* previous) {
  Sem* s = Find(sem);
  if (!s || count <= 0) return false;
  int32_t c = s->count.load();
  do {
    if (previous) *previous = c;
    if (c > s->maximum - count) return false;
  } while (!s->count.compare_exchange_weak(c, c + count));
  if (s->waiters.load() > 0) {
    std::lock_guard<std::mutex> lock(s->mu);
    if (count == 1) {
      s->cv.notify_one();
    } else {
      s->cv.notify_all();
    }
  }
  return true;
}

WaitResult WaitSemaphore(SemHandle sem, int32_t timeout_ms) {
  Sem* s = Find(sem);
  if (!s) return WaitResult::kFailed;
  if (s->TryTake()) return WaitResult::kSignaled;
  if (timeout_ms == 0) return WaitResult::kTimedOut;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  std::unique_lock<std::mutex> lock(s->mu);
  s->waiters.fetch_add(1);
  WaitResult result = WaitResult::kSignaled;
  while (!s->TryTake()) {
    auto ready = [&] { return s->count.load() > 0; };
    if (timeout_ms < 0) {
      s->cv.wait(lock, ready);
    } else if (!s->cv.wait_until(lock, deadline, ready)) {
      result = WaitResult::kTimedOut;
      break;
    }
  }
  s->waiters.fetch_sub(1);
  return result;
}

int32_t SemaphoreCount(SemHandle sem) {
  Sem* s = Find(sem);
  if (!s) return -1;
  return s->count.load();
}

std::string SemaphoreName(SemHandle sem) {
  Sem* s = Find(sem);
  return s ? s->name : std::string();
}

}  // namespace host
