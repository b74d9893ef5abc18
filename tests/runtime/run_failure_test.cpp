/*
 * Checks that a failed array bounds check reports its text through the installed alert handler and
 * then throws RunTimeFailure instead of returning. Capture takes the handler's place and copies
 * its arguments into file-level variables, which each test reads after uninstalling it.
 */
#include "runtime/trace/run_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/hooks/alert_hook.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {

std::string last_text;
int32_t last_kind = 0;
// Starts at -1 so that the 0 expected later must come from a call.
int32_t last_buttons = -1;

int32_t Capture(Ref<Str> text, int32_t kind, int32_t buttons) {
  last_text = text ? text->Chars() : "";
  last_kind = kind;
  last_buttons = buttons;
  return 0;
}

TEST(RunFailure, ArrayBoundsFailShowsTheTextAndDoesNotReturn) {
  SetAlertHandler(&Capture);
  bool returned = false;
  bool caught = false;
  try {
    Array_Bounds_Fail(7, 5);
    returned = true;
  } catch (const RunTimeFailure&) {
    caught = true;
  }
  SetAlertHandler(nullptr);
  EXPECT_FALSE(returned);
  EXPECT_TRUE(caught);
  EXPECT_EQ(last_text, "Array bounds check 7<5 {    }");
  EXPECT_EQ(last_kind, FourCC("Stop"));
  EXPECT_EQ(last_buttons, 0);
}

TEST(RunFailure, TypedHandlersDoNotTakeIt) {
  SetAlertHandler(&Capture);
  auto typed = [] {
    try {
      Array_Bounds_Fail(-1, 0);
    } catch (const std::exception&) {
      ADD_FAILURE() << "a typed handler took the failure";
    }
  };
  // The throw gets past the std::exception handler, so RunTimeFailure cannot derive from that
  // class.
  EXPECT_THROW(typed(), RunTimeFailure);
  SetAlertHandler(nullptr);
  EXPECT_EQ(last_text, "Array bounds check -1<0 {    }");
}

}  // namespace
}  // namespace mox
