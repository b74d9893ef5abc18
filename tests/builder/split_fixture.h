// The fixture of the splitter's tests: the grammar library's start state
// with its log captured, the splitter's switches at their defaults (budget
// 600000 as the splitter sets it, no back end, nothing verbose), and the
// program to split made from a synthetic description.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "builder/proc_table.h"
#include "builder/split_pkgs.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "split_state_reset.h"
#include "synthetic_program.h"
#include "tests/grammar_lib/grammar_fixture.h"

namespace mox::testing {

class SplitTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    ResetSplitSwitches();
    PkgBudget = 600000;
    SplitVerbose = 0;
  }
  void TearDown() override {
    DropSplitTexts();
    GrammarLibTest::TearDown();
  }

  // Splits the program (force 1, as the splitter does).
  int32_t Split(const SyntheticProgram& prog, int32_t force = 1) { return SplitText(BuildProgram(prog), force); }
  int32_t SplitText(const std::string& text, int32_t force = 1) {
    SplitSource = MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
    return SplitPkgs(force);
  }

  // The log lines that start with the text.
  static std::vector<std::string> LinesStarting(const std::string& start) {
    std::vector<std::string> found;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
  }

  // The name of the procedure at position p, from its prototype line.
  static std::string NameAt(int32_t p) {
    Ref<Str> line = ProtoLine(GetProcData(TablePos{p}, kProtoNo));
    return line ? std::string(line->Chars(), static_cast<size_t>(line->Length())) : std::string();
  }

  // The package of each procedure by name.
  static int32_t PackageOf(const std::string& name) {
    for (int32_t p = 1; p <= nProcs; ++p) {
      if (NameAt(p) == name) return GetProcData(TablePos{p}, kPkgMark);
    }
    return -999;
  }

  // The names of the packages' procedures in position order, as "{B} {C A} {M}".
  static std::string Packages(int32_t count) {
    std::string text;
    for (int32_t k = 1; k <= count; ++k) {
      std::string names;
      for (int32_t p = 1; p <= nProcs; ++p) {
        if (GetProcData(TablePos{p}, kPkgMark) == k) names += (names.empty() ? "" : " ") + NameAt(p);
      }
      text += (text.empty() ? "{" : " {") + names + "}";
    }
    return text;
  }
};

}  // namespace mox::testing
