#include "host/semaphores.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace host {
namespace {

struct Sem {
  std::string name;
  int32_t count = 0;
  int32_t maximum = 0;
  std::mutex mu;
  std::condition_variable cv;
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
  std::lock_guard<std::mutex> lock(s->mu);
  if (previous) *previous = s->count;
  if (s->count > s->maximum - count) return false;
  s->count += count;
  if (count == 1) {
    s->cv.notify_one();
  } else {
    s->cv.notify_all();
  }
  return true;
}

WaitResult WaitSemaphore(SemHandle sem, int32_t timeout_ms) {
  Sem* s = Find(sem);
  if (!s) return WaitResult::kFailed;
  std::unique_lock<std::mutex> lock(s->mu);
  auto ready = [&] { return s->count > 0; };
  if (timeout_ms < 0) {
    s->cv.wait(lock, ready);
  } else if (!s->cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready)) {
    return WaitResult::kTimedOut;
  }
  --s->count;
  return WaitResult::kSignaled;
}

int32_t SemaphoreCount(SemHandle sem) {
  Sem* s = Find(sem);
  if (!s) return -1;
  std::lock_guard<std::mutex> lock(s->mu);
  return s->count;
}

std::string SemaphoreName(SemHandle sem) {
  Sem* s = Find(sem);
  return s ? s->name : std::string();
}

}  // namespace host
