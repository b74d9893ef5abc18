// The channel table of a compile.
#include "grammar_lib/channels/io_channels.h"

#include <array>
#include <atomic>
#include <mutex>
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
#include "runtime/processes/program_end.h"

namespace mox {
namespace {

constexpr size_t kBufferBytes = 1 << 16;

std::array<ChannelEntry, 8> table;
std::atomic<int32_t> compile_thread{0};  // the thread the channels belong to

// The bytes waiting for the files of channels 0..3, with the file each goes
// to and whether a write to it failed. The compile thread fills them; the
// program's end may write them out from another thread (the GUI thread's
// process end), so they are shared under a lock, recursive for a write that
// fails and ends the program.
struct WaitingOutput {
  std::recursive_mutex lock;
  std::array<std::string, 4> bytes;
  std::array<FileRec*, 4> files{};
  std::array<bool, 4> write_failed{};
};
WaitingOutput waiting;

// A failed write to the file of channel & 3: reported once, and while the
// compile runs its abort left pending. The lock is held.
void WriteFailed(int32_t channel, FileRec* file) {
  waiting.write_failed[static_cast<size_t>(channel & 3)] = true;
  std::string failure = CheckWrites(file);
  if (!failure.empty() && CompileState > 0) {
    DeferAbortWith(MakeStr(failure.data(), static_cast<int32_t>(failure.size()), 0));
  }
}

// Writes out the bytes waiting for channel & 3; the lock is held. The bytes
// leave the buffer before the write, so a nested write-out has none; after a
// failed write nothing more goes to that file.
void WriteOut(int32_t channel) {
  size_t c = static_cast<size_t>(channel & 3);
  std::string bytes;
  bytes.swap(waiting.bytes[c]);
  FileRec* file = waiting.files[c];
  auto n = static_cast<int32_t>(bytes.size());
  if (n > 0 && file != nullptr && !waiting.write_failed[c] && WriteRaw(file, bytes.data(), n) != n) {
    WriteFailed(channel, file);
  }
}

void WriteOutAll() {
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  for (int32_t channel = 0; channel < 4; ++channel) WriteOut(channel);
}

// The channel's file closed: an output beside its final name put in place.
void CloseChannelFile(ChannelEntry& e, int32_t channel) {
  if (IsWrittenBeside(e.file)) {
    if (!PutInPlace(e.file)) {
      std::lock_guard<std::recursive_mutex> hold(waiting.lock);
      waiting.write_failed[static_cast<size_t>(channel & 3)] = true;
    }
  } else {
    FileClose(e.file);
  }
  e.file = nullptr;
  e.count = ~e.count;
}

// What waits is written out and an output written beside its final name put
// in place: the program's end and the compile's quit leave whole files.
void WriteOutAndPlace() {
  WriteOutAll();
  ChannelEntry& output = Channel(kOutputChannel);
  if (output.count >= 0 && IsWrittenBeside(output.file)) {
    {
      std::lock_guard<std::recursive_mutex> hold(waiting.lock);
      waiting.files[static_cast<size_t>(kOutputChannel & 3)] = nullptr;
    }
    CloseChannelFile(output, kOutputChannel);
  }
}

// However the compile's process quits (a failure report, ThrowErr, the
// runaway log), what it wrote reaches its files, and the output its place.
// A quit of another thread's process leaves them alone.
void WriteOutBeforeQuit() {
  if (compile_thread.load() == host::CurrentThreadId()) WriteOutAndPlace();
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
    waiting.write_failed.fill(false);
  }
  CompileState = 1;
  compile_thread.store(host::CurrentThreadId());
  SetBeforeQuitHandler(&WriteOutBeforeQuit);
  // Every end of the program, from any thread, writes out what waits.
  SetBeforeEndHandler(&WriteOutAndPlace);
}

void FlushChannel(int32_t channel) {
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  WriteOut(channel);
}

bool ChannelWriteFailed(int32_t channel) {
  std::lock_guard<std::recursive_mutex> hold(waiting.lock);
  return waiting.write_failed[static_cast<size_t>(channel & 3)];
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
  CloseChannelFile(e, channel);
}

void ResetChannelNumbers() {
  InputChannel = 0;
  OutputChannel = 0;
  DebugChannel = 0;
}

}  // namespace mox
