// Threads of the platform stand-in.
#include "host/system/threads.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace host {
namespace {

std::atomic<int32_t> next_thread_id{1};
// 0 means no id drawn yet; CurrentThreadId then takes one from the counter that created threads
// use too.
thread_local int32_t this_thread_id = 0;
thread_local bool created_thread = false;

// Shared by the table, the thread and its joiners, so it outlives its table entry. mu guards
// resumed and done, and cv serves the waits for both.
struct ThreadRec {
  std::function<void()> start;
  std::mutex mu;
  std::condition_variable cv;
  bool resumed = false;
  pthread_t native{};
  int32_t id = 0;
  ThreadHandle handle = 0;
  bool done = false;
};

std::mutex table_mu;
std::map<ThreadHandle, std::shared_ptr<ThreadRec>> table;
ThreadHandle next_handle = 1;

std::shared_ptr<ThreadRec> Find(ThreadHandle h) {
  std::lock_guard<std::mutex> lock(table_mu);
  auto it = table.find(h);
  return it == table.end() ? nullptr : it->second;
}

void* ThreadEntry(void* arg) {
  auto* keep = static_cast<std::shared_ptr<ThreadRec>*>(arg);
  std::shared_ptr<ThreadRec> rec = *keep;
  delete keep;
  this_thread_id = rec->id;
  created_thread = true;
  {
    std::unique_lock<std::mutex> lock(rec->mu);
    rec->cv.wait(lock, [&] { return rec->resumed; });
  }
  try {
    // Only ThreadEnd is caught: any other exception leaving the routine terminates the program.
    rec->start();
  } catch (const ThreadEnd&) {
    // the thread was ended on purpose
  }
  // Cleared before done is set, so a joiner that wakes finds the routine's captured objects
  // already released.
  rec->start = nullptr;  // what the routine held goes with it
  {
    std::lock_guard<std::mutex> lock(table_mu);
    // Also before done: after a join that waited, the handle is no longer in the table. table_mu
    // is released before mu is taken, so the two are never held together here.
    table.erase(rec->handle);  // an ended thread keeps no entry
  }
  std::lock_guard<std::mutex> lock(rec->mu);
  rec->done = true;
  rec->cv.notify_all();
  return nullptr;
}

}  // namespace

ThreadHandle CreateSuspendedThread(std::function<void()> start, std::size_t stack_bytes) {
  auto rec = std::make_shared<ThreadRec>();
  rec->start = std::move(start);
  rec->id = next_thread_id.fetch_add(1);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  const auto min_stack = static_cast<std::size_t>(PTHREAD_STACK_MIN);
  // pthreads refuses a stack size below PTHREAD_STACK_MIN, so a smaller request is raised to it.
  pthread_attr_setstacksize(&attr, stack_bytes < min_stack ? min_stack : stack_bytes);
  // Detached because nobody calls pthread_join: JoinThread waits for done instead, and the system
  // frees the thread by itself.
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  // The entry is made first: the thread takes itself out of the table when
  // it ends, which it cannot do before it is resumed.
  ThreadHandle h;
  {
    std::lock_guard<std::mutex> lock(table_mu);
    h = next_handle++;
    rec->handle = h;
    table[h] = rec;
  }
  // The new thread needs a reference of its own, passed through the single void*. ThreadEntry
  // deletes this box, or the failure branch below does when no thread started.
  auto* arg = new std::shared_ptr<ThreadRec>(rec);
  int rc = pthread_create(&rec->native, &attr, ThreadEntry, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete arg;
    std::lock_guard<std::mutex> lock(table_mu);
    table.erase(h);
    return 0;
  }
  return h;
}

bool ResumeThread(ThreadHandle thread) {
  auto rec = Find(thread);
  if (!rec) return false;
  std::lock_guard<std::mutex> lock(rec->mu);
  if (rec->resumed) return false;
  rec->resumed = true;
  rec->cv.notify_all();
  return true;
}

bool JoinThread(ThreadHandle thread) {
  auto rec = Find(thread);
  if (!rec) {
    // A handle given out whose thread has ended (and left the table).
    std::lock_guard<std::mutex> lock(table_mu);
    // With next_handle at 4, handles 1 to 3 answer true, 0 and 4 false.
    return thread > 0 && thread < next_handle;
  }
  // A thread waiting for its own done would never wake. Joining a thread that is still suspended
  // blocks until another thread resumes it.
  if (rec->id == CurrentThreadId()) return false;
  std::unique_lock<std::mutex> lock(rec->mu);
  rec->cv.wait(lock, [&] { return rec->done; });
  return true;
}

bool IsCreatedThread() { return created_thread; }

int32_t CurrentThreadId() {
  if (this_thread_id == 0) this_thread_id = next_thread_id.fetch_add(1);
  return this_thread_id;
}

int32_t ThreadIdOf(ThreadHandle thread) {
  auto rec = Find(thread);
  return rec ? rec->id : 0;
}

void EndCurrentThread() { throw ThreadEnd{}; }

}  // namespace host
