/*
 * Writes and reads whole files through path records, then turns the answers of the file dialog
 * into such records. A record made with mode 0x40 holds a path but no open handle, so the read and
 * write calls open and close the file themselves. The dialog is answered first by a handler the
 * test installs and then by the program's answer script. Both are program-wide settings that must
 * be put back before another test runs.
 */
#include "runtime/files/whole_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "host/answers/answers.h"
#include "host/system/files.h"
#include "runtime/files/file_dialog.h"
#include "runtime/files/file_dialog_hook.h"
#include "file_test_support.h"

namespace mox {
namespace {

using testing::LogCapture;
using testing::Open;
using testing::PathOf;
using testing::S;
using testing::Text;

TEST(WholeFiles, WriteThenReadThroughAPathRecord) {
  LogCapture log;
  TempFolder folder;
  FileRec* named = Open(folder / "whole.txt", 0x40);
  ASSERT_NE(named, nullptr);
  int32_t open_before = host::OpenFileCount();
  WriteWholeFile(named, S("one\ntwo\n"));
  // Line feeds become CR LF on disk and turn back when read: 8 characters in memory are 10 bytes
  // in the file, and the log counts the 8.
  EXPECT_EQ(ReadText(folder / "whole.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(Text(ReadWholeFile(named)), "one\ntwo\n");
  EXPECT_EQ(host::OpenFileCount(), open_before);
  EXPECT_TRUE(log.Has("% WriteFi 8 'whole.txt'")) << log.Raw();
  EXPECT_TRUE(log.Has("% ReadWhFi 8 'whole.txt'"));
}

TEST(WholeFiles, FailuresAreLogged) {
  LogCapture log;
  TempFolder folder;
  EXPECT_EQ(ReadWholeFile(nullptr).get(), nullptr);
  WriteWholeFile(nullptr, S("abc"));
  // A record is given for a path that does not exist, so the failure shows up at the read and not
  // here.
  FileRec* missing = Open(folder / "missing.txt", 0x40);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(ReadWholeFile(missing).get(), nullptr);
  FileRec* nowhere = Open(folder / "no/such.txt", 0x40);
  ASSERT_NE(nowhere, nullptr);
  WriteWholeFile(nowhere, S("abc"));
  EXPECT_TRUE(log.Has("% ReadWhole NULL"));
  EXPECT_TRUE(log.Has("% WriteWhole NULL 3"));
  EXPECT_TRUE(log.Has("% ReadWhole fail 2")) << log.Raw();
  EXPECT_TRUE(log.Has("% WriteWhole fail 3"));
}

std::string asked_title;
std::string asked_filter;
Ref<Str> answer;
Ref<Str> Answer(const FileDialogRequest& request) {
  asked_title = Text(request.title);
  asked_filter = Text(request.filter);
  return answer.Share();
}

TEST(FileDialog, AChosenPathBecomesARecordWithoutHandle) {
  LogCapture log;
  TempFolder folder;
  mkdir((folder / "dir").c_str(), 0700);
  SetFileDialogHandler(&Answer);
  answer = S(folder / "picked.mox");
  FileRec* rec = OpenFileDlg(S("Input file.."), nullptr, nullptr, S(std::string(300, 'f')), nullptr, 0);
  // Nothing was written at the chosen path; the record is made from the path alone.
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->mode, 0x40);
  EXPECT_EQ(rec->handle, 0);
  EXPECT_EQ(PathOf(rec), folder / "picked.mox");
  EXPECT_EQ(asked_title, "Input file..");
  // The filter of 300 characters reaches the handler cut to 263.
  EXPECT_EQ(asked_filter.size(), 263u);
  EXPECT_TRUE(log.Has("OpFiDlg 'Input file..' = '" + folder / "picked.mox" + "'"));

  answer = S(folder / "dir");
  FileRec* dir = OpenFileDlg(nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  ASSERT_NE(dir, nullptr);
  // A chosen folder is told from a file by the mode: 0x50 here, 0x40 above.
  EXPECT_EQ(dir->mode, 0x50);
  // A null title is replaced by a default one before the handler sees it.
  EXPECT_EQ(asked_title, "MOX2V2m14");

  answer = nullptr;
  EXPECT_EQ(OpenFileDlg(S("Output file..."), nullptr, nullptr, nullptr, nullptr, 1), nullptr);
  EXPECT_TRUE(log.Has("OpFiDlg 'Output file...' -"));
  // The next test needs the default way of answering, which an installed handler would hide.
  SetFileDialogHandler(nullptr);
  FileClose(rec);
}

// Without a window system the answer script answers, and the debug log
// records its question.
TEST(FileDialog, TheAnswerScriptAnswersByDefault) {
  LogCapture log;
  TempFolder folder;
  ::WriteText(folder / "g.mox", "mox g:");
  host::AnswerScript script;
  EXPECT_EQ(script.AddAnswer("Input file..=" + folder / "g.mox", host::AnswerSource::kCommandLine, "--answer"), "");
  host::ProgramAnswerer().SetTerminal(nullptr);
  host::ProgramAnswerer().SetScript(std::move(script));
  FileRec* rec = OpenFileDlg(S("Input file.."), nullptr, nullptr, S("Mox Grammar:\t*.mox;*.txt\t"), S("mox"), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(PathOf(rec), folder / "g.mox");
  // The script has no answer for this question and there is no terminal to ask, so it counts as
  // cancelled and gives null.
  EXPECT_EQ(OpenFileDlg(S("Output file..."), nullptr, S("MOXout.v2"), nullptr, nullptr, 1), nullptr);
  EXPECT_TRUE(log.Has("moxc? ")) << log.Raw();
  EXPECT_TRUE(log.Has("OpFiDlg 'Output file...' -"));
  host::ProgramAnswerer().SetScript(host::AnswerScript());
  FileClose(rec);
}

}  // namespace
}  // namespace mox
