// What the process layer needs of the grammar front end.
#include "runtime/hooks/front_end_hooks.h"

#include <atomic>

#include "runtime/trace/checkpoints.h"
#include "runtime/processes/process_end.h"

namespace mox {
namespace {

ThreadStartFn StartAtMain(const Str*) { return &MainThreadStart; }

void NoMain() {}

std::atomic<NewThreadFn> new_thread{&StartAtMain};
std::atomic<ProgramMainFn> program_main{&NoMain};

}  // namespace

void SetNewThreadHandler(NewThreadFn handler) { new_thread.store(handler != nullptr ? handler : &StartAtMain); }

ThreadStartFn _New_Thread_(const Str* name) { return new_thread.load()(name); }

void SetProgramMain(ProgramMainFn main_routine) {
  program_main.store(main_routine != nullptr ? main_routine : &NoMain);
}

int32_t MainThreadStart(ProcessRec*) {
  // The main routine is loaded here, when the thread runs, so one installed after the start
  // routine was chosen still takes effect.
  CatchAll([] { program_main.load()(); });
  QuitMyProcess();
  return 0;
}

}  // namespace mox
