// The start-up initialisers that OnceInit runs for the higher layers.
#include "runtime/objects/once_init.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

int early_runs = 0;
int late_runs = 0;
void CountEarly() { ++early_runs; }
void CountLate() { ++late_runs; }

// Registered at static initialisation, like a layer's own initialiser.
OnceInitialiser early{&CountEarly};

TEST(OnceInitialisers, EachRunsOnceWhenRegisteredBeforeOrAfterTheFirstOnceInit) {
  OnceInit();
  OnceInit();
  EXPECT_EQ(early_runs, 1);
  static OnceInitialiser late{&CountLate};  // after OnceInit ran: run at once
  OnceInit();
  EXPECT_EQ(late_runs, 1);
  EXPECT_EQ(early_runs, 1);
}

}  // namespace
}  // namespace mox
