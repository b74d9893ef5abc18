// The process record: a named thread with a four-character code, an event queue and two semaphores.
#include "runtime/processes/process_rec.h"

namespace mox {
namespace {

ClassRegistration<ProcessRec> RegProcessRec;

}  // namespace

const ClassBlock kProcessClassBlock{&kRootClassBlock};

// A negative word count makes the record permanent: never counted or freed.
ProcessRec::ProcessRec() { BecomeClass(-kProcessWords, kProcessKind, &kProcessClassBlock); }

int32_t ProcessRec::FirstDataWord() {
  ProcessEnd();
  return 0;
}

int32_t ProcessRec::ViaFirstSlot() { return 0; }

}  // namespace mox
