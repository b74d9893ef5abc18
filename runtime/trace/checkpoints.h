// The uniform shape of a function that brackets its steps with checkpoints
// and may have a catch-all handler:
//
//   Ref<Str> FormInt(int32_t n) {
//     Checkpoints cp("FormInt", MOX_HERE);   // push on entry
//     return CatchAll([&] {                  // a failure inside is reported
//       cp.At(MOX_HERE);                     // each step names its statement
//       ...
//       return text;
//     });
//   }                                        // pop on the way out
//
// An exception unwinds without popping (the guard compares the exceptions in
// flight, std::uncaught_exceptions(), with those at its construction), so a
// failure report reads the trace as it stood where the failure happened. After a caught exception the next
// step (or the normal return) puts the depth back to this function's level.
#pragma once

#include <type_traits>

#include "host/system/threads.h"
#include "host/system/uncaught.h"
#include "runtime/trace/failure_report.h"
#include "runtime/trace/trace.h"

namespace mox {

class Checkpoints {
 public:
  Checkpoints(TraceName name, Location where)
      : depth_(PushTraceEntry(name, where)), exceptions_(host::UncaughtExceptions()) {}
  ~Checkpoints() {
    // Pops only on a normal exit: while an exception passes, the entry stays.
    if (depth_ > 0 && host::UncaughtExceptions() == exceptions_) PopTraceTo(depth_ - 1);
  }
  Checkpoints(const Checkpoints&) = delete;
  Checkpoints& operator=(const Checkpoints&) = delete;

  // The function goes on at the statement at `where`.
  void At(Location where) const { StepTrace(depth_, where); }

 private:
  int32_t depth_;       // 0: nothing was pushed
  int exceptions_;      // exceptions in flight when the function began
};

// Runs body; a failure that leaves it is reported (CatchAllReport) and the
// result is a value-initialised one (null, 0) if the report returns at all.
// host::ThreadEnd passes through: it ends the thread on purpose.
template <class Body>
auto CatchAll(Body&& body) -> std::invoke_result_t<Body&> {
  try {
    return body();
  } catch (const host::ThreadEnd&) {
    throw;
  } catch (...) {
    CatchAllReport();
    if constexpr (!std::is_void_v<std::invoke_result_t<Body&>>) return {};
  }
}

}  // namespace mox
