// A fixture for tests of whole compiles: a folder of the test's own with the
// grammar, the output file and the registry store; the open and save dialogs
// answered from a list the test fills; RunOnProcess runs work on a process of
// its own, as the application process runs a compile.
#pragma once

#include <deque>
#include <string>

#include "grammar_fixture.h"
#include "host/system/registry_store.h"
#include "runtime/files/file_dialog_hook.h"
#include "runtime/platform/registry_values.h"
#include "tests/runtime/process_test_support.h"

namespace mox::testing {

struct DialogAnswers {
  std::deque<std::string> paths;  // "" cancels
  std::vector<std::string> titles;
};
inline DialogAnswers dialog_answers;

inline Ref<Str> AnswerDialog(const FileDialogRequest& request) {
  dialog_answers.titles.emplace_back(request.title->Chars(), static_cast<size_t>(request.title->Length()));
  if (dialog_answers.paths.empty()) return nullptr;
  std::string path = dialog_answers.paths.front();
  dialog_answers.paths.pop_front();
  return path.empty() ? nullptr : MakeStr(path.data(), static_cast<int32_t>(path.size()), 0);
}

class CompileTest : public GrammarLibTest {
 protected:
  void SetUp() override {
    GrammarLibTest::SetUp();
    host::SetRegistryFile(folder_ / "registry.txt");
    SetFileDialogHandler(&AnswerDialog);
    dialog_answers = DialogAnswers{};
    OutputPathSetting = MakeStr(Output().c_str(), 0, 0);
    scanner_ = NewClassObj<__Getoken__>();
    Gitoken = Ref<__Getoken__>::Adopt(scanner_);
  }

  void TearDown() override {
    if (CompileState > 0) MoxEnd();
    ExpectedInputSuffix.Reset();
    PresetInputPath.Reset();
    OutputPathSetting = MakeStr("MOXout.txt", 0, 0);
    SetFileDialogHandler(nullptr);
    host::SetRegistryFile("");
    GrammarLibTest::TearDown();
    TypedDeleter<__Getoken__>(scanner_);
  }

  // Writes the grammar file and answers the open dialog with it.
  std::string Grammar(const std::string& text, const std::string& name = "g.mox") {
    WriteText(folder_ / name, text);
    dialog_answers.paths.push_back(folder_ / name);
    return folder_ / name;
  }

  std::string Output() const { return folder_ / "MOXout.txt"; }

  static void SetReg(const std::string& name, const std::string& value) {
    SaveReg(MakeStr(value.c_str(), 0, 0), MakeStr("\\MoxC\\MoxC", 0, 0), MakeStr(name.c_str(), 0, 0));
  }
  static std::string Reg(const std::string& name) {
    Ref<Str> v = GetReg(MakeStr("\\MoxC\\MoxC", 0, 0), MakeStr(name.c_str(), 0, 0));
    return v ? std::string(v->Chars(), static_cast<size_t>(v->Length())) : "";
  }

  // Runs the body on a new process with the program's own quit (the process
  // ends by Quit_Process) and waits until the process has ended.
  static void RunOnProcess(const std::string& name, ProcessBody body) {
    SetQuitProcessHandler(nullptr);
    ProcessRec* p = StartTestProcess(UniqueName(name), std::move(body));
    Join(p);
    SetQuitProcessHandler(&EndThreadOnQuit);
    EXPECT_EQ(p->code.load(), 0) << "the process ended";
  }

  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  TempFolder folder_;
  __Getoken__* scanner_ = nullptr;
};

}  // namespace mox::testing
