/*
 * Checks the text form of registry entries: one line holds a key, a backslash, a name, an equals
 * sign and an escaped value. Escaping keeps line breaks and NULs out of the line, and the limits
 * on keys and names keep the split unambiguous, so that formatting a parsed line gives the same
 * line back.
 */
#include "host/system/registry_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(RegistryFormat, ValuesEscapeAndComeBack) {
  struct Case {
    std::string value;
    std::string stored;
  } cases[] = {
      {"plain", "plain"},
      {"a\r\nb", "a\\r\\nb"},
      {"C:\\dir\\", "C:\\\\dir\\\\"},
      {"\\n is not LF", "\\\\n is not LF"},
      {"x=y", "x=y"},
      {"nul\0in"s, "nul\\0in"},
      {"", ""},
  };
  // Both directions run on each row, so an escape that loses information fails even if its stored
  // form looks right.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(host::EscapeRegistryValue(c.value), c.stored);
    EXPECT_EQ(host::UnescapeRegistryValue(c.stored), c.value);
  }
  // Pairs that are no escape of ours, and a last lone backslash, stand as written.
  EXPECT_EQ(host::UnescapeRegistryValue("\\t\\"), "\\t\\");
}

// The value holds an equals sign and backslashes of its own, which must not move the split. Its
// stored text C:\\x=1\n becomes C:\x=1 and a line feed.
TEST(RegistryFormat, LinesSplitAtTheFirstEqualsAndTheLastBackslashBeforeIt) {
  auto line = host::ParseRegistryLine("HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC\\Lib=C:\\\\x=1\\n");
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->key, "HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC");
  EXPECT_EQ(line->name, "Lib");
  EXPECT_EQ(line->value, "C:\\x=1\n");
  EXPECT_EQ(host::FormatRegistryLine(*line), "HKEY_LOCAL_MACHINE\\SOFTWARE\\MoxC\\MoxC\\Lib=C:\\\\x=1\\n");

  // With the last backslash right before the equals sign the name is empty, which is allowed; an
  // empty key is not, as "\name=value" below shows.
  auto unnamed = host::ParseRegistryLine("HKEY_CURRENT_USER\\Prefs\\=v");
  ASSERT_TRUE(unnamed.has_value());
  EXPECT_EQ(unnamed->name, "");

  for (const char* other : {"", "# a comment", "no equals\\here", "=value", "\\name=value", "noslash=value"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(host::ParseRegistryLine(other).has_value());
  }
}

TEST(RegistryFormat, WhatKeysAndNamesMayHold) {
  EXPECT_TRUE(host::StorableKeyAndName("HKEY_CURRENT_USER\\A\\B", "Name with spaces"));
  EXPECT_TRUE(host::StorableKeyAndName("HKEY_CURRENT_USER", ""));
  EXPECT_FALSE(host::StorableKeyAndName("", "n"));
  EXPECT_FALSE(host::StorableKeyAndName("K=1", "n"));
  EXPECT_FALSE(host::StorableKeyAndName("K\n", "n"));
  // A backslash in a name would move the split between key and name, and an equals sign in either
  // would end the left side too early.
  EXPECT_FALSE(host::StorableKeyAndName("K", "a\\b"));
  EXPECT_FALSE(host::StorableKeyAndName("K", "a=b"));
  EXPECT_FALSE(host::StorableKeyAndName("K", "a\rb"));
  EXPECT_FALSE(host::StorableKeyAndName("K", "a\0b"s));
}

TEST(RegistryFormat, TextsCompareWithoutCase) {
  EXPECT_TRUE(host::SameRegistryText("HKEY_LOCAL_MACHINE\\Software\\MoxC", "hkey_local_machine\\SOFTWARE\\moxc"));
  EXPECT_FALSE(host::SameRegistryText("abc", "abd"));
  EXPECT_FALSE(host::SameRegistryText("abc", "abcd"));
  // '_' is 0x5f and differs from 0x7f by 0x20, the same distance as 'A' from 'a', so folding by
  // that bit alone would wrongly match them.
  EXPECT_FALSE(host::SameRegistryText("a_", "a\x7f"));  // only letters fold
}

}  // namespace
