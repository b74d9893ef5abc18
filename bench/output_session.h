// The output channel of a benchmark on a file of the temporary folder, the
// stack of the generated code made and tracing off; the status line goes
// nowhere. The file goes when the session ends.
#pragma once

#include <filesystem>
#include <string>

#include "grammar_lib/channels/channel_open.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/tables/mox_stack.h"
#include "grammar_lib/compile/status_hook.h"

namespace mox::bench {

class OutputSession {
 public:
  explicit OutputSession(const std::string& file_name)
      : path_(std::filesystem::temp_directory_path() / file_name) {
    OutputPathSetting = MakeStr(path_.c_str(), 0, 0);
    CompileState = 0;
    IO_Startup();
    OutputChannel = myFileOpen(kOutputChannel, nullptr);
    MakeMoxStack();
    InstallStatusHooks({.status_msg = [](Ref<Str>) {}});
    Debugging = 0;
    NoisyScan = 0;
  }
  ~OutputSession() {
    InstallStatusHooks({});
    myFileClose(kOutputChannel);
    OutputChannel = 0;
    std::filesystem::remove(path_);
  }
  OutputSession(const OutputSession&) = delete;
  OutputSession& operator=(const OutputSession&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace mox::bench
