// The fixture of the splitter's output tests: a folder of the test's own,
// the dialogs answered from a list, the splitter's state dropped between
// tests, and the program to split written as a file there.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "builder/proc_table.h"
#include "builder/segm_output.h"
#include "builder/split_state.h"
#include "builder/splitter.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/icon_comments.h"
#include "grammar_lib/compile/magic_import.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "host/system/paths.h"
#include "split_state_reset.h"
#include "synthetic_program.h"
#include "tests/grammar_lib/compile_test_support.h"

namespace mox::testing {

class SplitterTest : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    ResetSplitSwitches();
    IconHeader.Reset();
  }
  void TearDown() override {
    DropSplitTexts();
    ResetPkgText();
    IconHeader.Reset();
    CompileTest::TearDown();
  }

  // Writes the text as the program to split; the save dialog is answered
  // with out.v2 in the folder.
  std::string Program(const std::string& text, const std::string& name = "prog.txt") {
    WriteText(folder_ / name, text);
    dialog_answers.paths.push_back(folder_ / "out.v2");
    return folder_ / name;
  }

  // Runs the splitter on a process of its own, as the application process
  // runs it (its window requests then find no window system and give up).
  static int32_t SplitOnProcess(Ref<Str> path) {
    int32_t result = -99;
    Str* raw = path.Leak();
    Join(StartTestProcess(UniqueName("Splt"), [&](ProcessRec*) { result = Splitter(Ref<Str>::Adopt(raw)); }));
    return result;
  }

  // Where the split of the text writes: the name line's name + ".v2" in
  // the current folder, else what the save dialog is answered with. Tests
  // name their programs apart, since test processes share that folder.
  std::string OutputOf(const std::string& text) {
    SplitSource = MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
    Ref<Str> name = HeaderOutputName();
    SplitSource.Reset();
    if (!name) return folder_ / "out.v2";
    return host::CurrentFolder() + "/" + name->Chars() + ".v2";
  }

  // Splits the program text; the output file's bytes (the file removed).
  int32_t SplitFile(const std::string& text, std::string* output) {
    std::string path = Program(text);
    std::string out = OutputOf(text);
    int32_t result = SplitOnProcess(MakeStr(path.c_str(), 0, 0));
    *output = ReadText(out);
    std::remove(out.c_str());
    return result;
  }

  static std::string Lf(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    return text;
  }

  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  // Compares the text with the kept file tests/data/builder/<name>;
  // MOXC_UPDATE_GOLDEN=1 writes it anew.
  static ::testing::AssertionResult MatchesGolden(const std::string& text, const std::string& name) {
    std::string path = std::string(MOXC_TEST_DATA) + "/builder/" + name;
    if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << text;
    std::string kept = ReadText(path);
    if (kept == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs from " << path << ":\n" << text;
  }
};

}  // namespace mox::testing
