// Whole sample modules through the C++ output's steps (literals, "prep",
// "fix", clean-up) against their golden clean-ups, with the one-pass joining
// and with the chains of replacements, and with the "_cat_(" breaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "builder/cpp_output/clean_up.h"
#include "builder/cpp_output/fast_replace.h"
#include "builder/cpp_output/str_lits.h"
#include "cpp_output_fixture.h"

namespace mox::testing {
namespace {

// Opened in binary mode so that CR LF reaches the comparison unchanged on every platform. A file
// that cannot be opened gives an empty string, which is why Build checks the source for being
// empty.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CppGoldenTest : public CppOutputTest {
 protected:
  // Runs the steps in the order the output needs: marker comments, literals, "prep", "fix", then
  // the clean-up that pads the text.
  std::string Build(const std::string& module) {
    std::string source = ReadFile(std::string(MOXC_TEST_DATA) + "/builder/cpp/" + module + ".txt");
    EXPECT_FALSE(source.empty()) << module;
    Ref<Str> text = FixFunEquates(S(source));
    // Has to come after FixFunEquates, which clears the header name, and before CppStrLits, which
    // converts nothing without one. FixFunEquates also sets the literal count to 0, so the names
    // of each module start again at 1001.
    CppHdrName = "App.h";
    text = CppStrLits(std::move(text), S("Lits "));
    text = PrepareCppText(kPrepMode, std::move(text), S("Module "));
    text = PrepareCppText(kFixMode, std::move(text), S("Module "));
    return T(CleanUpCpp(S("Module "), std::move(text), Ref<Str>(), 0));
  }
  void Compare(const std::string& module, const std::string& variant) {
    std::string cleaned = Build(module);
    EXPECT_EQ(cleaned.size() % 4, 0u);
    EXPECT_EQ(static_cast<int32_t>(cleaned.size()), CleanLen);
    std::string path = std::string(MOXC_TEST_DATA) + "/builder/cpp/" + module + "." + variant + ".golden";
    // The temporary stream is closed at the end of this statement, so the read below sees the new
    // file. With the variable set, the comparison checks only that the file was written.
    if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << cleaned;
    EXPECT_EQ(cleaned, ReadFile(path)) << path << ": MOXC_UPDATE_GOLDEN=1 writes it anew after a deliberate change";
  }
};

TEST_F(CppGoldenTest, SampleModulesWithTheOnePassJoining) {
  for (const char* module : {"calc_module", "lists_module", "simplify_module"}) Compare(module, "fast");
}

TEST_F(CppGoldenTest, SampleModulesWithTheChainsOfReplacements) {
  FastReplaceOn = 0;
  for (const char* module : {"calc_module", "lists_module", "simplify_module"}) Compare(module, "chains");
}

TEST_F(CppGoldenTest, ConcatenationsWithTheirBreaks) {
  CatBreaksOn = 1;
  Compare("simplify_module", "catbreaks");
}

}  // namespace
}  // namespace mox::testing
