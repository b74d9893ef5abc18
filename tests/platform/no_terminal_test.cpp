// Run with standard input closed and no answers, every question a person
// would answer takes its default at once, from the GUI thread and from a
// worker alike: nothing waits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "gui_test_support.h"
#include "host/answers/answer_terminal.h"
#include "runtime/files/file_dialog.h"
#include "runtime/platform/alert.h"
#include "runtime/platform/ask_text.h"

namespace mox::testing {
namespace {

constexpr unsigned kHangGuardSeconds = 60;

bool AskEverything() {
  bool ok = Alert(S("Cancel compile?"), kKindQuestion, 0x43) == kAlertNo;
  ok &= Text(AskText(S("Log which startup phase?"), S("-1"), 0)) == "-1";
  ok &= OpenFileDlg(S("Input file.."), nullptr, nullptr, S("Mox Grammar:\t*.mox;*.txt\t"), S("mox"), 0) == nullptr;
  return ok;
}

// In the child: standard input closed, the program's answer script as it
// starts, the GUI thread with its display and main window.
int Child() {
  alarm(kHangGuardSeconds);  // a question that waits ends the child
  close(STDIN_FILENO);
  host::ProgramAnswerer().SetTerminal(host::StandardInputTerminal());
  host::ProgramAnswerer().SetScript({});
  if (!host::StartDisplay({}) || CreateMainWindow() == 0) return 2;
  bool ok = AskEverything();
  ok &= On(Asker::kWorker, &AskEverything);
  host::StopDisplay();
  return ok ? 0 : 1;
}

TEST(NoTerminal, EveryQuestionTakesItsDefaultAtOnce) {
  ASSERT_NE(BindSystemProcess(), nullptr);
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], STDERR_FILENO);
    close(pipe_fds[0]);
    _exit(Child());
  }
  close(pipe_fds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  size_t defaults = 0;
  for (size_t at = text.find("[default]\n"); at != std::string::npos; at = text.find("[default]\n", at + 1)) {
    ++defaults;
  }
  EXPECT_EQ(defaults, 6u) << text;
}

}  // namespace
}  // namespace mox::testing
