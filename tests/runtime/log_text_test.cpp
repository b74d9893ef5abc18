/*
 * Checks the small text builders used for log lines: hex numbers, shortened text, escaped
 * characters, widget names and the heap check line. Most take a prefix and a suffix and return all
 * of it joined, with null allowed for either in the cases that try it. Widget names and the system
 * value come from format hooks, which the tests install and then clear.
 */
#include "runtime/format/log_text.h"

#include <gtest/gtest.h>

#include <string>

#include "host/system/clock.h"
#include "runtime/format/format_hooks.h"
#include "runtime/objects/int32.h"
#include "log_recorder.h"
#include "string_test_support.h"
#include "trace_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

// A negative width asks for the 0x prefix, and |width| & 15 is the digit count, held between one
// and eight. So 0x12 means two digits, and 0x1234 is cut to its low 34.
TEST(LogText, AppHexNWidths) {
  struct Case {
    int32_t value, width;
    const char* want;
  } cases[] = {
      {255, -4, "<0x00FF>"}, {255, 2, "<FF>"}, {255, 0, "<F>"}, {-1, 9, "<FFFFFFFF>"}, {0x1234, 0x12, "<34>"},
      {0x1234, INT32_MIN, "<0x4>"},  // |width| & 15 is 0: one digit
  };
  for (const auto& c : cases) EXPECT_EQ(Text(AppHexN(S("<"), c.value, c.width, S(">"))), c.want) << c.width;
  EXPECT_EQ(Text(AppHexN(nullptr, 10, -1, nullptr)), "0xA");
}

// Both 6 and ~6 set a limit of 6, with the two dots counted in it: ten characters become 0123 and
// the dots. A newline shows as a backslash, a tab as a backquote, and a CR disappears.
TEST(LogText, ShowTextCutsAndEscapes) {
  struct Case {
    std::string text;
    int32_t n;
    std::string want;
  } cases[] = {
      {"a\nb", 0, "a\\b"},
      {"a\nb", -1, "a\nb"},          // no escapes
      {"a\r\tb", 0, "a\\`b"},
      {"0123456789", 6, "0123.."},
      {"0123456789", 4, "0123456789"},  // limits up to 4 do not cut
      {"0123456789", ~6, "0123.."},
      {"0123456789", 10, "0123456789"},
      {"0123\n56789", 7, "0123\\.."},
      {"", 5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ShowText(S("["), S(c.text), c.n, S("]"))), "[" + c.want + "]") << c.n;
  Kept prefix("p");
  Kept text("text");
  Kept suffix("s");
  EXPECT_EQ(Text(ShowText(prefix.Give(), text.Give(), 0, suffix.Give())), "ptexts");
  // A sum of 3 means one reference each, the test's own, so all three arguments were consumed.
  EXPECT_EQ(prefix.Count() + text.Count() + suffix.Count(), 3);
}

// Only the low byte counts, so 0x141 reads as 0x41, the letter A. Codes 0, 127 and 200 come out in
// decimal.
TEST(LogText, AppCharEscForms) {
  struct Case {
    int32_t ch;
    const char* want;
  } cases[] = {{65, "'A'"}, {10, "\\n"}, {13, "\\r"}, {9, "\\t"}, {200, "200"}, {0, "0"}, {0x141, "'A'"}, {127, "127"}};
  for (const auto& c : cases) EXPECT_EQ(Text(AppCharEsc(S("<"), c.ch, S(">"))), std::string("<") + c.want + ">") << c.ch;
}

// A window system whose one widget is a 'Butn' numbered 0x41424344.
struct FakeWidget {
  ObjectHeader header{0, static_cast<uint32_t>(kKindWords) << 16 | 0xFF00, 0};
};
FakeWidget widget;
WidgetName NameFake(const ObjectHeader* w) {
  return w == &widget.header ? WidgetName{FourCC("Butn"), FourCC("ABCD")} : WidgetName{0, 0};
}

TEST(LogText, WgtDescrNamesTheWidget) {
  InstallFormatHooks({.widget_name = &NameFake});
  EXPECT_EQ(Text(WgtDescr(S("w="), Ref<ObjectHeader>::Adopt(&widget.header), S(";"))), "w=Butn.'ABCD';");
  EXPECT_EQ(Text(WgtDescr(S("w="), nullptr, S(";"))), "w=;");
  InstallFormatHooks({});
  // Without the hook nothing can name the widget, so only the prefix is left.
  EXPECT_EQ(Text(WgtDescr(S("w="), Ref<ObjectHeader>::Adopt(&widget.header), nullptr)), "w=");
}

int32_t HeapValue(int32_t n) { return n == 2 ? 0x41424344 : 0; }

using LogHeapCheckTest = testing::OwnTraceTest;

TEST_F(LogHeapCheckTest, NamesTheCallersAndTheSystemValue) {
  testing::LogRecorder log;
  InstallFormatHooks({.sys_value = &HeapValue});
  host::UseVirtualClock({2026, 3, 5, 4, 14, 7, 9, 450});
  // The order of the pushes is the order in the line: outermost first, with the third entry on a
  // second line.
  PushTrace("Outer", MakeLocation(1, 10));
  PushTrace("Caller", MakeLocation(1, 20));
  PushTrace("Callee", MakeLocation(1, 30));
  LogHeapCheck(5);
  // Clock and hooks are restored before the ASSERT, which leaves the test at once on failure.
  host::UseRealClock();
  InstallFormatHooks({});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "HeapCheck 5 Outer    1+10 ->Caller   1+20\n  ->Callee   1+30 -- 07:09.4 / 'ABCD'");
}

}  // namespace
}  // namespace mox
