/*
 * Pins the text FormInt chooses for a 32-bit value: decimal, hex, a packed pair, a quoted
 * four-character code or a fixed word, depending on range and bit pattern. An installed hook can
 * claim a code as a document window before the quoted form is used. The Cat functions glue such a
 * number between two texts and use up the references they are given.
 */
#include "runtime/format/form_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runtime/format/format_hooks.h"
#include "runtime/objects/int32.h"
#include "string_test_support.h"

namespace mox {
namespace {

using testing::Kept;
using testing::S;
using testing::Text;

TEST(FormInt, FormsByValue) {
  // The values are unsigned so that bit patterns can be written directly; the call casts them
  // back. A pair splits at bit 16: 0x0018001C gives 0x18 and 0x1C, thus 24,28.
  struct Case {
    uint32_t n;
    const char* want;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "03E8"},               // 4 hex digits from 1000
      {4095, "0FFF"},
      {4096, "01000"},              // 5 digits from 4096
      {7679, "01DFF"},
      {65535, "0FFFF"},
      {65536, "1,0"},               // packed pair
      {0x00050003, "5,3"},
      {0x0018001C, "24,28"},
      {0x0002FFFF, "2,-1"},         // the low half is signed
      {0xFFFF0005, "-1,5"},
      {0x02FF0000, "767,0"},
      {0x03000000, "03000000"},     // high half 768: no pair
      {100000, "000186A0"},
      {static_cast<uint32_t>(-512), "-512"},
      {static_cast<uint32_t>(-513), "-513"},
      {static_cast<uint32_t>(-999), "-999"},
      {static_cast<uint32_t>(-1000), "FFFFFC18"},
      {0x41424344, "'ABCD'"},
      {0x41422020, "'AB  '"},
      {0xC1424344, "`ABCD'"},        // top bit set over a code
      {static_cast<uint32_t>(-0x41424344), "-ABCD'"},
      {0x80000005, "`5"},
      {0x800003E7, "`999"},
      {0x800003E8, "800003E8"},
      {0x80000000, "`0"},
      {0xDEADBEEF, "DEADBEEF"},
      {0xBAD1DEA5, "BADIDEAS"},
      {0x1DEAF00D, "IDEAFOOD"},
      {0x9DEAF00D, "`iDEAFOOD"},
      {0xD7D7D7D7, "(white)"},
      {0xDEADBEEE, "DEADBEEE"},      // the sentinel bits alone name nothing
      {0x7FFFFFFF, "7FFFFFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(FormInt(static_cast<int32_t>(c.n))), c.want) << std::hex << c.n;
  }
}

// A window system that knows one document window, id "0001".
int32_t OneDocWindow(int32_t n) { return n == FourCC("0001") ? n : 0; }

TEST(FormInt, DocumentWindowsByTheirIdCode) {
  InstallFormatHooks({.doc_window_code = &OneDocWindow});
  EXPECT_EQ(Text(FormInt(FourCC("0001"))), "w0001");
  // The hook answers 0 for this code, so it falls back to the quoted form.
  EXPECT_EQ(Text(FormInt(FourCC("0002"))), "'0002'");
  // The hooks outlast a test, so they are cleared here; the same code then loses its window form.
  InstallFormatHooks({});
  EXPECT_EQ(Text(FormInt(FourCC("0001"))), "'0001'");
}

TEST(FormInt, CatFormIntAndCatNumGlueAndConsume) {
  Kept prefix("n=");
  Kept suffix(";");
  EXPECT_EQ(Text(CatFormInt(prefix.Give(), 1000, suffix.Give())), "n=03E8;");
  EXPECT_EQ(Text(CatNum(prefix.Give(), 1000, suffix.Give())), "n=1000;");
  // One reference is left, the test's own: both calls released what Give handed them.
  EXPECT_EQ(prefix.Count(), 1);
  EXPECT_EQ(suffix.Count(), 1);
  EXPECT_EQ(Text(CatFormInt(nullptr, -1, nullptr)), "-1");
  EXPECT_EQ(Text(CatFormInt(S("x "), 0x41424344, nullptr)), "x 'ABCD'");
  // INT_MIN has no positive counterpart in 32 bits, so a conversion that simply negates first
  // would fail here.
  EXPECT_EQ(Text(CatNum(nullptr, INT_MIN, S("!"))), "-2147483648!");
}

}  // namespace
}  // namespace mox
