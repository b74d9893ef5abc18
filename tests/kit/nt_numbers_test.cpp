// The table of the compiler's nonterminals and the node codes by name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compiler/kit/node_codes.h"
#include "compiler/kit/nt_numbers.h"
#include "grammar_lib/trees/node_names.h"

namespace mox {
namespace {

// Checks the nonterminal table and the node codes against fixed expectations, without starting a
// compile. The table must be dense and ordered, since index i has to hold number i + 1, and
// lookups by name and by number must agree. Node codes are checked by decoding the library's own
// name words.
TEST(NtNumbers, EveryNumberFrom1To157HasOneProcedureOfItsOwn) {
  std::set<std::string_view> names;
  for (size_t i = 0; i < kNonterminals.size(); ++i) {
    EXPECT_EQ(kNonterminals[i].number, static_cast<int32_t>(i + 1));
    EXPECT_TRUE(kNonterminals[i].name.starts_with("nt")) << kNonterminals[i].name;
    names.insert(kNonterminals[i].name);
  }
  // The set drops duplicates, so a repeated name would leave fewer than 157.
  EXPECT_EQ(names.size(), 157u);
}

TEST(NtNumbers, NamesAndNumbersFindEachOther) {
  struct Row {
    std::string_view name;
    int32_t number;
  };
  for (const Row& row : {Row{"ntCallTreeItem", 1}, Row{"ntfordtype", 6}, Row{"ntmtokgen", 40},
                         Row{"ntSourceLineNumber", 85}, Row{"ntBuildGtokn", 100}, Row{"ntbuildscanner", 103},
                         Row{"ntmatchlist", 106}, Row{"ntfindcycle", 107}, Row{"ntMOX2V2m14", 157}}) {
    EXPECT_EQ(NtNumberOf(row.name), row.number) << row.name;
    EXPECT_EQ(NtNameOf(row.number), row.name);
  }
  // Misses give 0 or an empty name; the "nt" prefix is part of the key.
  EXPECT_EQ(NtNumberOf("fordtype"), 0);
  EXPECT_EQ(NtNameOf(0), "");
  EXPECT_EQ(NtNameOf(158), "");
  // Keeps the lookup usable in constant expressions.
  static_assert(NtNumberOf("ntfordtype") == 6);
}

// Unpacks two 7-bit characters: an entry of 0x6E6F gives 0x6E and 0x6F, "no".
std::string Spelled(int32_t code) {
  int32_t entry = NodeNames.words[code];
  return {static_cast<char>((entry >> 8) & 0x7F), static_cast<char>(entry & 0x7F)};
}

TEST(NodeCodes, EachNameIsTheCodeTheLibrarySpellsSo) {
  struct Row {
    int32_t code;
    const char* name;
  };
  for (const Row& row : {Row{code::kNo, "no"}, Row{code::kTy, "ty"}, Row{code::kTf, "tf"}, Row{code::kAt, "at"},
                         Row{code::kVr, "vr"}, Row{code::kGl, "gl"}, Row{code::kSa, "sa"}, Row{code::kTv, "tv"},
                         Row{code::kDo, "do"}, Row{code::kLn, "ln"}}) {
    EXPECT_EQ(Spelled(row.code), row.name) << row.code;
  }
}

}  // namespace
}  // namespace mox
