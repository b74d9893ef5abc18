// Locating the parts of a generated program: when there is nothing to
// split, the scanner package, and where the call-tree listing lies.
#include <gtest/gtest.h>

#include <string>

#include "split_fixture.h"

namespace mox {
namespace {

using testing::SyntheticProc;
using testing::SyntheticProgram;

class Locate : public testing::SplitTest {
 protected:
  // A calls B and B calls C, and the main part of 800000 is over the budget of 600000 set by the
  // fixture, so this program is split even with force 0. The cases below change copies of it, so
  // one case does not affect the next.
  static SyntheticProgram Three() {
    return {.procs = {{"A", 100, {"B"}}, {"B", 100, {"C"}}, {"C", 100, {}}}, .main_size = 800000};
  }
};

struct Outcome {
  const char* what;
  SyntheticProgram prog;
  int32_t force;
  // Zero means there was nothing to split, -1 that the split failed, and a positive number is the
  // count of packages made.
  int32_t result;
  const char* error;  // the error line, or ""
};

TEST_F(Locate, TellsWhenThereIsNothingToSplit) {
  SyntheticProgram no_listing = Three();
  no_listing.listing = false;
  SyntheticProgram late_listing = Three();
  late_listing.listing_after_main = true;
  SyntheticProgram early_scanner = Three();
  early_scanner.scanner_before_listing = true;
  SyntheticProgram other_scanner = Three();
  other_scanner.scanner = "ScannV86";
  SyntheticProgram small = Three();
  // One below the budget: with force 0 the program is left whole, while force 1 still runs the
  // split and gives one package.
  small.main_size = 599999;
  const Outcome cases[] = {
      {"no listing", no_listing, 1, 0, ""},
      {"the listing after the main header", late_listing, 1, 0, ""},
      {"the scanner package before the listing", early_scanner, 1, -1, "*** No package Scanner;"},
      {"no scanner package of that name", other_scanner, 1, -1, "*** No package Scanner;"},
      {"a main part below the budget, without force", small, 0, 0, ""},
      {"the same with force", small, 1, 1, ""},
      {"a main part over the budget, without force", Three(), 0, 2, "*** Short CallTree 3"},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ClearDebugChannel();
    ErrorCount = 0;
    EXPECT_EQ(Split(c.prog, c.force), c.result);
    std::string error = c.error;
    // Errors are counted apart from the result: the unforced case of 800000 gives two packages and
    // still counts one error for its short call tree.
    EXPECT_EQ(ErrorCount, error.empty() ? 0 : 1);
    if (!error.empty()) {
      EXPECT_EQ(LinesStarting(error).size(), 1u) << Log();
    }
  }
}

TEST_F(Locate, AMissingMainHeaderGivesNoSplit) {
  std::string text = BuildProgram(Three());
  // Six characters, "; impo", are overwritten by six others, so the header no longer matches while
  // the offsets of all later text stay as they were.
  text.replace(text.find("; import ScannXXX; import MoxLib;\n"), 6, "; use ");
  EXPECT_EQ(SplitText(text), 0);
  EXPECT_EQ(MainStart, -1);
}

TEST_F(Locate, TheScannerPackageIsNamedByTheBackEnd) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{0, "ScannXXX"}, {1, "ScannMOX"}, {2, "ScannV68"}, {3, "ScannV2C"}, {4, "ScannV86"}, {5, "ScannXXX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The code has to be set before SplitText, since the split takes the scanner's name from it.
    // Codes 0 and 5 both keep ScannXXX.
    BackEndCodeValue = c.code;
    std::string text = BuildProgram(Three());
    EXPECT_EQ(SplitText(text), 2);
    EXPECT_EQ(std::string(ScannerPkgName->Chars()), c.name);
    // SplitSource is read back after the split because the renaming shows there; the local text
    // still holds the old name and serves for comparing sizes.
    std::string split(SplitSource->Chars(), static_cast<size_t>(SplitSource->Length()));
    // The replacement keeps every offset: the words have three letters.
    EXPECT_EQ(split.size(), text.size());
    if (c.code >= 1 && c.code <= 4) {
      EXPECT_EQ(split.find("ScannXXX"), std::string::npos);
    }
    EXPECT_NE(split.find(std::string("\npackage ") + c.name + ";"), std::string::npos);
  }
}

// The sizes are chosen to overflow 16 bits: a length of 70000 cut to 16 bits would be 4464. Offset
// and length must therefore come back as whole numbers, while the packed CallEdge is expected to
// be cut.
TEST_F(Locate, TheListingKeepsItsWholeOffsetAndLength) {
  struct Case {
    const char* what;
    int32_t head;     // characters before the listing
    int32_t padding;  // characters added to the listing
  } cases[] = {
      {"a short listing near the start", 0, 0},
      {"a listing longer than 65535 characters", 0, 70000},
      {"a listing starting beyond offset 32767", 40000, 0},
      {"both", 100000, 140000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SyntheticProgram prog = Three();
    prog.head = "program \"Test\"\n" + testing::Filler(c.head);
    prog.listing_padding = c.padding;
    std::string text = BuildProgram(prog);
    ASSERT_EQ(SplitText(text), 2);
    size_t here = text.find("\n//@ ");
    size_t scanner = text.find("\npackage ScannXXX;");
    EXPECT_EQ(CallTreeOffset, static_cast<int32_t>(here));
    // The offset is that of the newline before the listing, which the length leaves out: with here
    // = 100 and scanner = 150 the length is 49, for characters 101 to 149.
    EXPECT_EQ(CallTreeLength, static_cast<int32_t>(scanner - 1 - here));
    EXPECT_EQ(std::string(CallTreeText->Chars(), static_cast<size_t>(CallTreeText->Length())),
              text.substr(here + 1, scanner - 1 - here));
    // The packed form is for the log only.
    EXPECT_EQ(static_cast<uint32_t>(CallEdge),
              (static_cast<uint32_t>(here) << 16) + ((scanner - 1 - here) & 0xFFFF));
    EXPECT_EQ(nProcs, 3) << "the padding line is no procedure";
  }
}

}  // namespace
}  // namespace mox
