// The output channel.
#include "grammar_lib/channels/output_channel.h"

#include <string>
#include <string_view>
#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "host/system/clock.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {

// Milliseconds from one shown status line to the earliest next one: a line shown at 5000 sets
// StatusDueTime to 5999.
constexpr int64_t kStatusGap = 999;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

bool Tracing() { return Debugging > 0 && !OutStatusLog; }

bool StartsWithNewline(const Str* s) { return !IsNullRef(s) && s->Length() > 0 && s->Chars()[0] == '\n'; }

// The first text after a reset creates the line with its arrow; later text is appended.
void AddToErrorLine(std::string_view chars) {
  if (ErrorCapture == 0) return;
  if (!ErrorLine) ErrorLine = MakeStr("====>> ", 0, 0);
  ErrorLine = StrCat(0, std::move(ErrorLine), MakeStr(chars.data(), static_cast<int32_t>(chars.size()), 0));
}

// The newline only marks a started capture, so the first text replaces it instead of following it.
void AddToStatusLine(Ref<Str> s) {
  if (StartsWithNewline(OutStatusLog.get())) {
    OutStatusLog = std::move(s);
  } else {
    OutStatusLog = StrCat(0, std::move(OutStatusLog), std::move(s));
  }
}

// A control character ends the status line being captured: a line ending
// with two blanks waits as the pending status; the line is shown when no
// status line is due yet, else it waits for the poll.
void EndStatusLine() {
  int32_t length = OutStatusLog->Length();
  if (length > 2 && OutStatusLog->Chars()[length - 1] == ' ' && OutStatusLog->Chars()[length - 2] == ' ') {
    PendingStatus = SubStr(0, length - 2, OutStatusLog.Share());
    if (Debugging > 0) LogLine("**OutStat=").Text(PendingStatus.Share()).Text("**").Write();
  }
  // Before the due time the ended line is dropped, and what the poll can still show is
  // PendingStatus: this line if it closed with two blanks, else an earlier pending text.
  int64_t now = host::MonotonicMillis();
  if (StatusDueTime != 0 && now < StatusDueTime) {
    OutStatusLog.Reset();
    return;
  }
  StatusDueTime = now + kStatusGap;
  PendingStatus.Reset();
  ShowMyMsg(std::move(OutStatusLog), 0);
}

// While a status line is captured, nothing gets to the file, the ring or the count; the control
// character that ends the line is swallowed too.
void OutputChar(int32_t channel, char c) {
  if (OutStatusLog) {
    if (IsControl(c)) {
      EndStatusLine();
    } else {
      AddToStatusLine(MakeStr(&c, 1, 0));
    }
    return;
  }
  if (!IsControl(c)) AddToErrorLine(std::string_view(&c, 1));
  if (channel == kOutputChannel) {
    // Runs before IoRingPut moves IoCount on, so the checkpoint carries the index of this
    // character.
    PreMoCheckPoint(WrapAdd(WrapAdd(PreMoBase, IoCount), 0x30000000));
    IoRingPut(c);
  }
  if (ChannelPutBytes(channel, &c, 1)) ++Channel(channel & 3).count;
}

// Unlike in OutputChar, a control character inside s does not end a captured status line, and the
// characters do not enter the I/O ring.
void OutputString(int32_t channel, Ref<Str> s) {
  if (OutStatusLog) {
    AddToStatusLine(std::move(s));
    return;
  }
  std::string_view chars(s->Chars(), static_cast<size_t>(s->Length()));
  AddToErrorLine(chars);
  std::string bytes;
  bytes.reserve(chars.size());
  for (char c : chars) {
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  if (ChannelPutBytes(channel, bytes.data(), static_cast<int32_t>(bytes.size()))) {
    Channel(channel & 3).count += s->Length();
  }
}

// Channel 0 stands for the output only while none is open; once OutputChannel is 2, a character
// for 0 goes to the debug channel alone.
bool IsOutput(int32_t channel) { return channel != kDebugChannelNumber && (channel != 0 || OutputChannel == 0); }

}  // namespace

Ref<Str> OutStatusLog;
Ref<Str> PendingStatus;
int64_t StatusDueTime = 0;
int32_t ErrorCapture = 0;
Ref<Str> ErrorLine;

void FileCwrite(int32_t channel, char c) {
  if (channel == 0 || channel == kDebugChannelNumber) sWriteC(c);
  if (IsOutput(channel)) OutputChar(channel, c);
}

void FileWriteS(int32_t channel, Ref<Str> s) {
  if (!s || s->Length() <= 0) return;
  // The debug copy comes first because OutputString consumes s.
  if (channel == DebugChannel) sWriteText(std::string_view(s->Chars(), static_cast<size_t>(s->Length())));
  if (channel == OutputChannel) OutputString(channel, std::move(s));
}

void WriteC(char c) {
  // Decided before the write: a control character may end the status capture there, and a test
  // afterwards would echo it.
  if (Tracing()) sWriteC(c);
  FileCwrite(OutputChannel, c);
}

void WriteS(Ref<Str> s) {
  if (!s || s->Length() <= 0) return;
  Ref<Str> echo = s.Share();
  FileWriteS(OutputChannel, std::move(s));
  if (Tracing()) {
    sWriteC('`');
    sWriteText(std::string_view(echo->Chars(), static_cast<size_t>(echo->Length())));
    sWriteC('`');
  }
}

void ResetOutputCaptures() {
  OutStatusLog.Reset();
  PendingStatus.Reset();
  StatusDueTime = 0;
  ErrorCapture = 0;
  ErrorLine.Reset();
}

}  // namespace mox
