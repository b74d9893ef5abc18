// Counting semaphores with a maximum.
#include "host/system/semaphores.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace host {
namespace {

// The count is an atomic, so an uncontended take or release costs one
// compare-and-swap; the mutex and condition variable are used only when a
// thread has to wait. A waiter announces itself in `waiters` before it looks
// at the count under the mutex, and a releaser looks at `waiters` after it
// raised the count, so no wake-up is lost.
//
// A closed semaphore's slot is used again under a new generation. The count
// word holds the generation in its high half, so a take or release through
// a handle of an older generation changes nothing, even one that found the
// slot just before it was closed.
struct Sem {
  std::string name;                   // under table_mu
  uint32_t latest = 0;                // the slot's latest generation, under table_mu
  std::atomic<uint64_t> word{0};      // generation << 32 | count
  std::atomic<int32_t> maximum{0};
  std::atomic<int32_t> waiters{0};
  std::mutex mu;
  std::condition_variable cv;

  static uint32_t Generation(uint64_t w) { return static_cast<uint32_t>(w >> 32); }
  static int32_t Count(uint64_t w) { return static_cast<int32_t>(w & 0xFFFFFFFFu); }

  bool TryTake(uint32_t generation) {
    uint64_t w = word.load();
    while (Generation(w) == generation && Count(w) > 0) {
      if (word.compare_exchange_weak(w, w - 1)) return true;
    }
    return false;
  }
};

// A handle is the slot number (1 .. kMaxSemaphores) and the slot's generation
// above it. Slots are made once and never freed, so lookups need no lock.
constexpr int32_t kMaxSemaphores = 8192;
constexpr int32_t kSlotBits = 14;  // slot numbers up to 8192
constexpr uint32_t kGenerations = 1u << (31 - kSlotBits);
std::array<std::atomic<Sem*>, kMaxSemaphores> sems{};
int32_t sem_count = 0;  // slots made, under table_mu
std::vector<int32_t> free_slots;  // closed slots, under table_mu
std::mutex table_mu;
std::map<std::string, SemHandle> by_name;

struct Found {
  Sem* sem;
  uint32_t generation;
};

Found Find(SemHandle h) {
  int32_t slot = h & ((1 << kSlotBits) - 1);
  if (h <= 0 || slot == 0 || slot > kMaxSemaphores) return {nullptr, 0};
  Sem* s = sems[slot - 1].load(std::memory_order_acquire);
  auto generation = static_cast<uint32_t>(h) >> kSlotBits;
  if (s == nullptr || Sem::Generation(s->word.load()) != generation) return {nullptr, 0};
  return {s, generation};
}

SemHandle HandleOf(int32_t slot, uint32_t generation) {
  return static_cast<SemHandle>(generation << kSlotBits | static_cast<uint32_t>(slot));
}

}  // namespace

SemHandle CreateSemaphore(const std::string& name, int32_t initial, int32_t maximum) {
  if (initial < 0 || maximum <= 0 || initial > maximum) return 0;
  std::lock_guard<std::mutex> lock(table_mu);
  if (!name.empty()) {
    auto it = by_name.find(name);
    if (it != by_name.end()) return it->second;
  }
  int32_t slot;
  Sem* s;
  uint32_t generation;
  if (!free_slots.empty()) {
    slot = free_slots.back();
    free_slots.pop_back();
    s = sems[slot - 1].load(std::memory_order_relaxed);
    generation = s->latest % (kGenerations - 1) + 1;  // never 0
  } else {
    if (sem_count == kMaxSemaphores) return 0;
    slot = ++sem_count;
    s = new Sem;
    generation = 1;
  }
  s->name = name;
  s->latest = generation;
  s->maximum.store(maximum);
  s->word.store(static_cast<uint64_t>(generation) << 32 | static_cast<uint32_t>(initial));
  sems[slot - 1].store(s, std::memory_order_release);
  SemHandle h = HandleOf(slot, generation);
  if (!name.empty()) by_name[name] = h;
  return h;
}

void CloseSemaphore(SemHandle sem) {
  std::lock_guard<std::mutex> lock(table_mu);
  Found f = Find(sem);
  if (f.sem == nullptr) return;
  if (!f.sem->name.empty()) by_name.erase(f.sem->name);
  f.sem->name.clear();
  // Generation 0 is never given: the slot answers no handle until reused.
  f.sem->word.store(0);
  free_slots.push_back(sem & ((1 << kSlotBits) - 1));
}

SemHandle OpenSemaphore(const std::string& name) {
  std::lock_guard<std::mutex> lock(table_mu);
  auto it = by_name.find(name);
  return it == by_name.end() ? 0 : it->second;
}

bool ReleaseSemaphore(SemHandle sem, int32_t count, int32_t* previous) {
  Found f = Find(sem);
  Sem* s = f.sem;
  if (!s || count <= 0) return false;
  uint64_t w = s->word.load();
  do {
    if (Sem::Generation(w) != f.generation) return false;  // closed meanwhile
    if (previous) *previous = Sem::Count(w);
    if (Sem::Count(w) > s->maximum.load() - count) return false;
  } while (!s->word.compare_exchange_weak(w, w + static_cast<uint32_t>(count)));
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
  Found f = Find(sem);
  Sem* s = f.sem;
  if (!s) return WaitResult::kFailed;
  if (s->TryTake(f.generation)) return WaitResult::kSignaled;
  if (timeout_ms == 0) return WaitResult::kTimedOut;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  std::unique_lock<std::mutex> lock(s->mu);
  s->waiters.fetch_add(1);
  WaitResult result = WaitResult::kSignaled;
  while (!s->TryTake(f.generation)) {
    auto ready = [&] {
      uint64_t w = s->word.load();
      return Sem::Generation(w) != f.generation || Sem::Count(w) > 0;
    };
    if (timeout_ms < 0) {
      s->cv.wait(lock, ready);
    } else if (!s->cv.wait_until(lock, deadline, ready)) {
      result = WaitResult::kTimedOut;
      break;
    }
    if (Sem::Generation(s->word.load()) != f.generation) {
      result = WaitResult::kFailed;  // closed while waiting
      break;
    }
  }
  s->waiters.fetch_sub(1);
  return result;
}

int32_t SemaphoreCount(SemHandle sem) {
  Found f = Find(sem);
  return f.sem == nullptr ? -1 : Sem::Count(f.sem->word.load());
}

std::string SemaphoreName(SemHandle sem) {
  std::lock_guard<std::mutex> lock(table_mu);
  Found f = Find(sem);
  return f.sem != nullptr ? f.sem->name : std::string();
}

}  // namespace host
