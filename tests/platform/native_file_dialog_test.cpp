/*
 * Runs OpenFileDlg against scripted answers, so that no person is needed. The fixture puts two
 * files in a temporary folder, asks from the GUI thread or a worker as the test parameter says,
 * and reduces the returned record to a path or an empty string. A script is set before the dialogs
 * that use it, and each question takes the next matching answer. The last test replaces the script
 * with a terminal that looks at the display while the question is pending.
 */
#include "runtime/platform/native_file_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "gui_test_support.h"
#include "runtime/files/file_dialog.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/open_in_dir.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {
namespace {

constexpr char kGrammarFilter[] = "Mox Grammar:\t*.mox;*.txt\t";

// OpenFileDlg of the file layer, answered through the native dialog.
class FileDialogTest : public GuiTest, public ::testing::WithParamInterface<Asker> {
 protected:
  // Only these two files exist, so g.mox can be opened and exists.v2 overwritten, while
  // missing.mox and new.v2 are names without a file.
  void SetUp() override {
    GuiTest::SetUp();
    WriteText(dir_ / "g.mox", "grammar");
    WriteText(dir_ / "exists.v2", "old");
  }

  // The path chosen, "" when cancelled.
  std::string Open(const FileRec* folder = nullptr) {
    FileRec* rec = On(GetParam(), [&] {
      // The last argument selects the dialog: 0 here asks for a file to open, 1 in Save asks for
      // one to write.
      return OpenFileDlg(S("Input file.."), folder, nullptr, S(kGrammarFilter), S("mox"), 0);
    });
    return Chosen(rec);
  }
  std::string Save(const FileRec* folder) {
    FileRec* rec = On(GetParam(), [&] {
      return OpenFileDlg(S("Output file..."), folder, S("MOXout.v2"), nullptr, S("v2"), 1);
    });
    return Chosen(rec);
  }
  static std::string Chosen(FileRec* rec) {
    if (rec == nullptr) return "";
    // The path is copied out before FileClose, since the record is not to be used after it.
    std::string path = Text(rec->path);
    EXPECT_EQ(rec->mode, kModeNoHandle);
    FileClose(rec);
    return path;
  }

  TempFolder dir_;
};

TEST_P(FileDialogTest, AnOpenDialogTakesAnExistingFileOnly) {
  Script("Input file..=" + dir_ / "g.mox");
  EXPECT_EQ(Open(), dir_ / "g.mox");
  // The log writes the filter's tabs as a backslash and a t, hence the doubled backslashes.
  EXPECT_EQ(log_.LinesStartingWith("moxc? open"),
            std::vector<std::string>{"moxc? open \"Input file..\" filter \"Mox Grammar:\\t*.mox;*.txt\\t\" ext \"mox\" "
                                     "folder \"\" = \"" + dir_ / "g.mox" + "\" [answers:1]"});
  EXPECT_EQ(log_.LinesStartingWith("OpFiDlg"), std::vector<std::string>{"OpFiDlg 'Input file..' = '" + dir_ / "g.mox" + "'"});
  // A name without a file ends like a cancelled dialog: a null record, and a log line closing with
  // a dash instead of a path.
  Script("Input file..=" + dir_ / "missing.mox");
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(log_.LinesStartingWith("OpFiDlg").back(), "OpFiDlg 'Input file..' -");
  Script("");
  EXPECT_EQ(Open(), "");
}

TEST_P(FileDialogTest, AnswersAreTakenInTheFolderWithTheDefaultExtension) {
  FileRec* folder = OpenPath(S(dir_.path() + "/"), 0);
  ASSERT_NE(folder, nullptr);
  // Three answers for four questions: Open takes the first, two Saves take the others, and the
  // last Save finds none left.
  Script("Input file..=g\nOutput file...=exists\nOutput file...=new");
  EXPECT_EQ(Open(folder), dir_ / "g.mox");
  EXPECT_EQ(Save(folder), dir_ / "exists.v2");  // over an existing file: confirmed
  EXPECT_EQ(Save(folder), dir_ / "new.v2");
  EXPECT_EQ(Save(folder), "");                   // no answer: cancelled
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogTest, ::testing::Values(Asker::kGuiThread, Asker::kWorker),
                         AskerName);

// On the GUI thread the dialog is a window while a person answers.
class WatchingTerminal : public host::AnswerTerminal {
 public:
  std::optional<std::string> Ask(const std::string&) override {
    // Ask runs while the dialog is still open, so the front window is the dialog; returning no
    // answer then cancels it.
    title = host::WindowText(host::ZOrder().front());
    return std::nullopt;
  }
  void Tell(const std::string&) override {}
  std::string title;
};

TEST_F(GuiTest, TheDialogIsAWindowWhileItWaits) {
  auto terminal = std::make_shared<WatchingTerminal>();
  Answerer().SetTerminal(terminal);
  EXPECT_EQ(OpenFileDlg(S("Input file.."), nullptr, nullptr, S(kGrammarFilter), S("mox"), 0), nullptr);
  EXPECT_EQ(terminal->title, "Input file..");
  // Once the call has returned, the main window must be the only one left.
  EXPECT_EQ(host::ZOrder(), std::vector<host::WindowHandle>{MainWindowHandle()});
}

}  // namespace
}  // namespace mox::testing
