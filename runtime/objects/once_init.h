// Start-up work done once, and the once-only start-up word whose bits record
// which start-up steps have run.
#pragma once

#include <cstdint>

namespace mox {

// The first call switches the tracked-object table off (control word -1) and
// then runs the framework initialisers that higher layers registered (the
// window system's 8-word system area gets its permanent header there); later
// calls do nothing. (The short-string buffers need no initialiser: they are
// permanent from the start, constant-initialised per thread.)
void OnceInit();

// A framework initialiser for OnceInit, registered at static initialisation
// by a namespace-scope object of the layer that owns it. One registered after
// OnceInit ran is run at once. An initialiser must not make class objects
// (their constructor calls OnceInit).
class OnceInitialiser {
 public:
  explicit OnceInitialiser(void (*run)());
  OnceInitialiser(const OnceInitialiser&) = delete;
  OnceInitialiser& operator=(const OnceInitialiser&) = delete;

 private:
  friend void OnceInit();
  void (*run_)();
  OnceInitialiser* next_ = nullptr;
};

// Sets bit n (0..31) of the start-up word; true when it was set already.
bool MarkOnceDone(int32_t bit);

// The start-up word.
int32_t StartUpWord();

}  // namespace mox
