// The channel table of a compile.
#include "grammar_lib/channels/io_channels.h"

#include <array>
#include <atomic>
#include <string>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_lifecycle.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/file_write.h"
#include "runtime/files/output_file.h"
#include "host/system/threads.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_hooks.h"

namespace mox {
namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::array<ChannelEntry, 8> table;
std::array<std::string, 4> buffers;  // bytes waiting for the files of channels 0..3
std::array<bool, 4> write_failed{};   // a write to the file of channels 0..3 failed
std::atomic<int32_t> compile_thread{0};  // the thread the channels belong to

// A failed write to the file of channel & 3: reported once, and while the
// compile runs its abort left pending.
void WriteFailed(int32_t channel) {
  write_failed[static_cast<size_t>(channel & 3)] = true;
  std::string failure = CheckWrites(Channel(channel & 3).file);
  if (!failure.empty() && CompileState > 0) {
    DeferAbortWith(MakeStr(failure.data(), static_cast<int32_t>(failure.size()), 0));
  }
}

// The channel's file closed: an output beside its final name put in place.
void CloseChannelFile(ChannelEntry& e, int32_t channel) {
  if (IsWrittenBeside(e.file)) {
    if (!PutInPlace(e.file)) write_failed[static_cast<size_t>(channel & 3)] = true;
  } else {
    FileClose(e.file);
  }
  e.file = nullptr;
  e.count = ~e.count;
}

// However the compile's process quits (a failure report, ThrowErr, the
// runaway log), what it wrote reaches its files, and the output its place.
// Only the compile thread touches the buffers: a quit of another thread
// leaves them alone.
void WriteOutBeforeQuit() {
  if (compile_thread.load() != host::CurrentThreadId()) return;
  for (int32_t channel = 0; channel < 4; ++channel) FlushChannel(channel);
  ChannelEntry& output = Channel(kOutputChannel);
  if (output.count >= 0 && IsWrittenBeside(output.file)) CloseChannelFile(output, kOutputChannel);
}

}  // namespace

int32_t InputChannel = 0;
int32_t OutputChannel = 0;
int32_t DebugChannel = 0;

ChannelEntry& Channel(int32_t channel) { return table[static_cast<size_t>(channel & 7)]; }

void IO_Startup() {
  LogLine("* IO_Start ").Int(CompileState).Write();
  if (CompileState <= 0) {
    for (ChannelEntry& e : table) e = ChannelEntry{kEndOfInput, nullptr, 0};
    for (std::string& b : buffers) b.clear();
    write_failed.fill(false);
  }
  CompileState = 1;
  compile_thread.store(host::CurrentThreadId());
  SetBeforeQuitHandler(&WriteOutBeforeQuit);
}

void FlushChannel(int32_t channel) {
  std::string& buffer = buffers[static_cast<size_t>(channel & 3)];
  FileRec* file = Channel(channel & 3).file;
  auto n = static_cast<int32_t>(buffer.size());
  if (n > 0 && file != nullptr && !write_failed[static_cast<size_t>(channel & 3)] &&
      WriteRaw(file, buffer.data(), n) != n) {
    WriteFailed(channel);
  }
  buffer.clear();
}

bool ChannelWriteFailed(int32_t channel) { return write_failed[static_cast<size_t>(channel & 3)]; }

bool ChannelPutBytes(int32_t channel, const char* bytes, int32_t n) {
  if (Channel(channel & 3).file == nullptr) return false;
  std::string& buffer = buffers[static_cast<size_t>(channel & 3)];
  if (n > 0) buffer.append(bytes, static_cast<size_t>(n));
  if (buffer.size() >= kBufferBytes) FlushChannel(channel);
  return true;
}

void myFileClose(int32_t channel) {
  LogLine("+ myFiClo ").Int(channel).Write();
  ChannelEntry& e = Channel(channel);
  e.lookahead = kEndOfInput;
  if (e.file == nullptr || e.count < 0) return;
  if ((channel & 7) < 4) FlushChannel(channel);
  CloseChannelFile(e, channel);
}

void ResetChannelNumbers() {
  InputChannel = 0;
  OutputChannel = 0;
  DebugChannel = 0;
}

}  // namespace mox
