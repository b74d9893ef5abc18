// The tables of the compiler's own scanner: the classes of the bytes, the
// state table's telling cells and the equivalence tables.
#include <gtest/gtest.h>

#include <string>

#include "compiler/frontend/scanner_tables.h"

namespace mox::testing {
namespace {

int32_t Cell(int32_t state, unsigned char c) { return StateTable[static_cast<size_t>(state * 64 + charClass[c])]; }

constexpr int32_t Entry(int32_t action, int32_t next) { return action << 12 | next; }

TEST(ScannerTables, CharacterClasses) {
  struct Case {
    int32_t from, to, cls;
  } cases[] = {
      {0, 0, 38},     {1, 8, 0},      {9, 9, 37},     {10, 10, 38},   {11, 12, 37},   {13, 13, 38},
      {14, 31, 0},    {32, 32, 37},   {'0', '9', 1},  {'A', 'Z', 2},  {'a', 'z', 3},  {127, 255, 0},
      {'~', '~', 5},  {'}', '}', 6},  {'{', '{', 8},  {'_', '_', 10}, {'\\', '\\', 13}, {';', ';', 20},
      {'-', '-', 24}, {'(', '(', 29}, {'\'', '\'', 30}, {'"', '"', 35}, {'!', '!', 36},
  };
  for (const Case& c : cases) {
    for (int32_t b = c.from; b <= c.to; ++b) EXPECT_EQ(charClass[static_cast<size_t>(b)], c.cls) << "byte " << b;
  }
  // Classes 5 to 36 each belong to exactly one character; class 4 to none.
  int32_t members[39] = {};
  for (int32_t cls : charClass) ++members[cls];
  for (int32_t cls = 5; cls <= 36; ++cls) EXPECT_EQ(members[cls], 1) << "class " << cls;
  EXPECT_EQ(members[4], 0);
}

TEST(ScannerTables, TellingCells) {
  EXPECT_EQ(Cell(0, ';'), 31);
  EXPECT_EQ(Cell(31, ' '), Entry(110, 0));
  EXPECT_EQ(Cell(31, 'a'), Entry(110, 35));
  EXPECT_EQ(Cell(31, '7'), Entry(67, 33));
  EXPECT_EQ(Cell(31, 0x7f), Entry(57, 0));
  EXPECT_EQ(Cell(34, 'b'), Entry(114, 34));
  for (int32_t state = 0; state < kScanStates; ++state) {
    for (int32_t column = 39; column < 64; ++column) {
      EXPECT_EQ(StateTable[static_cast<size_t>(state * 64 + column)], 0) << state << "/" << column;
    }
  }
}

TEST(ScannerTables, RowsOfTheRules) {
  struct Case {
    int32_t state;
    unsigned char c;
    int32_t entry;
  } cases[] = {
      // Row 0: class 0 ends scanning, a digit clears the accumulator, the
      // others choose their token's state; "}", "_" and blanks are skipped.
      {0, 0x80, Entry(72, 0)}, {0, '5', Entry(113, 33)}, {0, 'Q', 35}, {0, '"', 38}, {0, '\'', 41},
      {0, '{', 42}, {0, '}', 0}, {0, '_', 0}, {0, ' ', 0}, {0, '\n', 0}, {0, '-', 1}, {0, ':', 32},
      // Two-character tokens continue without an action.
      {1, '>', 30}, {2, '.', 19}, {3, '/', 13}, {4, '>', 26}, {5, '>', 14},
      // "<" then "=" is two tokens; "}" and "_" abandon a token.
      {4, '=', Entry(89, 5)}, {30, '}', 0}, {34, '_', 0}, {33, '}', 0},
      // Numbers and identifiers.
      {33, '4', Entry(112, 33)}, {33, 'a', Entry(79, 35)}, {33, 0xff, Entry(59, 0)},
      {35, '4', Entry(115, 34)}, {35, ';', Entry(77, 31)}, {35, 0x7f, Entry(61, 0)},
      {34, '\r', Entry(78, 0)}, {34, 0x90, Entry(60, 0)},
      // Strings: a new text after the opening quote, characters added
      // inside (class 0 too), a line end abandons the string.
      {38, 'x', Entry(116, 37)}, {38, '"', Entry(116, 36)}, {37, '\'', Entry(75, 37)}, {37, 0x7f, Entry(75, 37)},
      {37, '"', Entry(75, 36)}, {37, '\n', 0}, {41, '\'', Entry(116, 39)}, {40, 'x', Entry(73, 40)},
      {40, '\'', Entry(73, 39)}, {40, 0, 0},
      {36, ' ', Entry(76, 0)}, {36, 0x80, Entry(62, 0)}, {36, '1', Entry(63, 33)}, {36, '"', Entry(76, 38)},
      {39, '\'', Entry(74, 41)}, {39, 0x80, Entry(64, 0)}, {39, '1', Entry(65, 33)},
      // Comments: either brace ends them; line ends and class 0 stay inside.
      {42, 'x', 42}, {42, '\n', 42}, {42, 0x80, 42}, {42, '{', 0}, {42, '}', 0},
      // The digit variant of "(" and the class-0 variants out of order.
      {29, '0', Entry(55, 33)}, {29, 0x80, Entry(71, 0)}, {30, '9', Entry(68, 33)}, {1, '9', Entry(70, 33)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell(c.state, c.c), c.entry) << "state " << c.state << " on " << static_cast<int>(c.c);
  }
}

TEST(ScannerTables, EveryActionStaysBelow128AndEveryStateInTheTable) {
  for (int32_t entry : StateTable) {
    EXPECT_LT(entry >> 12, 128);
    EXPECT_LT(entry & 0xFFF, kScanStates);
  }
}

TEST(ScannerTables, EquivalenceTables) {
  IntArray* tables = EquivTbls();
  ASSERT_EQ(tables->Size(), 512);
  EXPECT_TRUE(tables->IsPermanent());
  const int32_t* t = tables->Data();
  EXPECT_EQ(t['A'], 'a');
  EXPECT_EQ(t['Z'], 'z');
  EXPECT_EQ(t['a'], 'a');
  EXPECT_EQ(t['@'], '@');
  EXPECT_EQ(t['['], '[');
  EXPECT_EQ(t[256 + 'A'], 'A');
  for (int32_t b : {128, 200, 255}) {
    EXPECT_EQ(t[b], b - 256) << b;
    EXPECT_EQ(t[256 + b], b - 256) << b;
  }
  EXPECT_EQ(t[127], 127);
}

}  // namespace
}  // namespace mox::testing
