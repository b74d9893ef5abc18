// The channel table of a compile.
#include "grammar_lib/channels/io_channels.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>

#include "grammar_lib/compile/compile_lifecycle.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/file_write.h"
#include "host/system/threads.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_hooks.h"
#include "runtime/processes/program_end.h"

namespace mox {
namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::array<ChannelEntry, 8> table;
std::atomic<int32_t> compile_thread{0};  // the thread the channels belong to

// The bytes waiting for the files of channels 0..3, with the file each goes
// to. The compile thread fills them; the program's end may write them out
// from another thread (the GUI thread's process end), so they are shared
// under a lock, recursive for a write that fails and ends the program.
struct WaitingOutput {
  std::recursive_mutex lock;
  std::array<std::string, 4> bytes;
  std::array<FileRec*, 4> files{};
};
WaitingOutput waiting;

// Writes out the bytes waiting for channel & 3; the lock is held. The bytes
// leave the buffer before the write, so a nested write-out has none.
void WriteOut(int32_t channel) {
  size_t c = static_cast<size_t>(channel & 3);
  std::string bytes;
  bytes.swap(waiting.bytes[c]);
  if (!bytes.empty() && waiting.files[c] != nullptr) {
    WriteRaw(waiting.files[c], bytes.data(), static_cast<int32_t>(bytes.size()));
  }
}

void WriteOutAll() {
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  for (int32_t channel = 0; channel < 4; ++channel) WriteOut(channel);
}

// However the compile's process quits (a failure report, ThrowErr, the
// runaway log), what it wrote reaches its files. A quit of another thread's
// process leaves them alone.
void WriteOutBeforeQuit() {
  if (compile_thread.load() == host::CurrentThreadId()) WriteOutAll();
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
    std::lock_guard<std::recursive_mutex> hold(waiting.lock);
    for (std::string& b : waiting.bytes) b.clear();
    waiting.files.fill(nullptr);
  }
  CompileState = 1;
  compile_thread.store(host::CurrentThreadId());
  SetBeforeQuitHandler(&WriteOutBeforeQuit);
  // Every end of the program, from any thread, writes out what waits.
  SetBeforeEndHandler(&WriteOutAll);
}

void FlushChannel(int32_t channel) {
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  WriteOut(channel);
}

bool ChannelPutBytes(int32_t channel, const char* bytes, int32_t n) {
  FileRec* file = Channel(channel & 3).file;
  if (file == nullptr) return false;
  size_t c = static_cast<size_t>(channel & 3);
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  waiting.files[c] = file;
  if (n > 0) waiting.bytes[c].append(bytes, static_cast<size_t>(n));
  if (waiting.bytes[c].size() >= kBufferBytes) WriteOut(channel);
  return true;
}

void myFileClose(int32_t channel) {
  LogLine("+ myFiClo ").Int(channel).Write();
  ChannelEntry& e = Channel(channel);
  e.lookahead = kEndOfInput;
  if (e.file == nullptr || e.count < 0) return;
  if ((channel & 7) < 4) {
    std::lock_guard<std::recursive_mutex> hold(waiting.lock);
    WriteOut(channel);
    waiting.files[static_cast<size_t>(channel & 3)] = nullptr;
  }
  FileClose(e.file);
  e.file = nullptr;
  e.count = ~e.count;
}

void ResetChannelNumbers() {
  InputChannel = 0;
  OutputChannel = 0;
  DebugChannel = 0;
}

}  // namespace mox
