// The compile's buffered output reaches its file however the program ends:
// from the compile thread or from another one, by a quit or a plain end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "grammar_fixture.h"
#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/channels/output_writers.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/processes/program_end.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {
namespace {

using OutputAtEnd = GrammarLibTest;

enum class Ending { kEndOnCompileThread, kEndFromAnotherThread, kQuitOnCompileThread };

// Opens the output channel on path and writes about 40 KB (less than the
// buffer holds, so none of it is written yet), then ends the program.
[[noreturn]] void WriteThenEnd(const std::string& path, int lines, Ending ending) {
  OutputPathSetting = MakeStr(path.c_str(), 0, 0);
  CompileState = 0;
  IO_Startup();
  OutputChannel = myFileOpen(kOutputChannel, nullptr);
  if (OutputChannel != kOutputChannel) std::_Exit(9);
  for (int i = 0; i < lines; ++i) {
    std::string line = "line " + std::to_string(i) + "\n";
    WriteS(MakeStr(line.data(), static_cast<int32_t>(line.size()), 0));
  }
  switch (ending) {
    case Ending::kEndOnCompileThread:
      EndProgram(0);
    case Ending::kEndFromAnotherThread: {
      // As the GUI thread's process end does while the compile waits.
      std::thread ender([] { EndProgram(0); });
      ender.join();
      break;
    }
    case Ending::kQuitOnCompileThread:
      SetQuitProcessHandler(nullptr);  // a thread without a process: the quit ends the program
      QuitMyProcess();
      break;
  }
  std::_Exit(8);
}

TEST_F(OutputAtEnd, EveryWayOutWritesTheWholeOutput) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes where this test reads
  const int kLines = 4000;
  std::string expected;
  for (int i = 0; i < kLines; ++i) expected += "line " + std::to_string(i) + "\r\n";
  ASSERT_LT(expected.size(), 64u * 1024) << "the whole output waits in the buffer";
  struct Case {
    const char* what;
    Ending ending;
  } cases[] = {
      {"the compile thread ends the program", Ending::kEndOnCompileThread},
      {"another thread ends the program", Ending::kEndFromAnotherThread},
      {"the compile thread's process quits", Ending::kQuitOnCompileThread},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder / "out.txt";
    // The status is the run's; a child that did not end the program exits
    // without writing (_Exit), so the file shows it.
    EXPECT_EXIT(WriteThenEnd(path, kLines, c.ending), [](int status) { return WIFEXITED(status); }, "") << c.what;
    EXPECT_EQ(ReadText(path), expected) << c.what;
  }
}

}  // namespace
}  // namespace mox::testing
