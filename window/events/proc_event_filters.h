// Process event filters: a listener bound to one process that accepts a set
// of event codes and makes sure an accepted event is handled on that
// process's thread (in place there, else posted to it). The event routing
// rule sends an event without a target to the first filter's process that
// accepts its code.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/processes/event.h"
#include "runtime/objects/object.h"
#include "runtime/processes/process_rec.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"
#include "window/events/listeners.h"

namespace mox {

constexpr int32_t kProcEventCode = 52;
constexpr int32_t kProcEventWords = 7;
extern const ClassBlock kProcEventBlock;

class ProcEvent : public EventBroadcast {
 public:
  // Registers the filter; its owner is the calling process.
  ProcEvent();
  ~ProcEvent() override;  // releases the codes

  Ref<Str> Name() override;  // " ProcEvt "
  // An accepted event: handled in place on the owner's thread
  // (HandleOwnEvent), else posted to the owner (1). 0 when not accepted.
  // Consumes the event.
  int32_t HandleEvent(Ref<Event> event) override;
  // Releases the codes and takes the filter out of the listener list.
  void Unregister() override;
  // What a subclass does with an accepted event on the owner's thread; the
  // default drops it and answers 0.
  virtual int32_t HandleOwnEvent(int32_t index, Ref<Event> event);
  // The position of the code among the accepted ones, or -1.
  virtual int32_t EventIndex(int32_t code);
  // The accepted codes become the text's characters, four a code (a last
  // shorter group padded with zero bytes). A first character below '0' is a
  // separator and is removed everywhere; one below 32 (or an empty text)
  // changes nothing. The filter moves to the calling process. Consumes text.
  virtual void KnowTheseEvts(Ref<Str> text);

  int32_t OwnerCode() const { return datum; }  // data word 4

  ProcessRec* owner = nullptr;  // 5
  IntArray* codes = nullptr;    // 6: owned; the codes, ended by a 0 word
};

// How many filters were ever made.
int32_t ProcEventCount();

// The owner process code of the first filter that accepts the event code,
// or 0.
int32_t FindProcEventFor(int32_t code);

}  // namespace mox
