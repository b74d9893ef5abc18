// Opening the channels of a compile.
#include "grammar_lib/channels/channel_open.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/alert_codes.h"
#include "grammar_lib/channels/debug_channel.h"
#include "window/widgets/file_dialogs.h"
#include "grammar_lib/channels/input_text.h"
#include "grammar_lib/channels/io_channels.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/compile/status_hook.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_utils.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/files/output_file.h"
#include "runtime/trace/run_status.h"
#include "runtime/objects/static_data.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"

namespace mox {
namespace {

// Turns a channel number into an opened source or destination for a compile. myFileOpen looks at
// the channel's table entry, picks a helper by the low three bits of the number, and gets back the
// channel or 0. The output and library helpers leave an open file in the entry, while the input
// helper reads the grammar into memory and closes its file again. Where a dialog is used, only the
// path of its file is kept, and the file is opened again from that path.
constexpr int32_t kThisModule = kModGrammarLib;
constexpr int32_t kReadExisting = 5;

constinit StaticString kOutputPath("MOXout.txt");

// The length test has to come first, since the tail pointer of a shorter name would lie before its
// text. For "GRAM.MOX" and ".mox", n is 4 and the comparison starts at offset 4.
bool EndsWithNoCase(const Str* s, const Str* suffix) {
  int32_t n = suffix->Length();
  return s->Length() >= n && CompareNoCase(s->Chars() + s->Length() - n, n, suffix->Chars(), n) == 0;
}

// The dialog's kind: the first four characters of the expected suffix,
// blank-padded; ".v2 " without one.
int32_t InputKind() {
  if (!ExpectedInputSuffix) return FourCC(".v2 ");
  return StrToCode(ExpectedInputSuffix.Share());
}

// The grammar file, from the preset path or the dialog; null when none.
FileRec* ChooseInput(Ref<Str> prompt) {
  if (PresetInputPath) {
    // A preset that opens is used at once, without the dialog and without ConfirmCompile. If it
    // does not open and the user answers OK, control falls through to the dialog, which still has
    // the unused prompt.
    FileRec* preset = OpenPath(PresetInputPath.Share(), kReadExisting);
    if (preset != nullptr) return preset;
    Ref<Str> question = StrCatText(0, TextCatStr(0, "Can't open ", PresetInputPath.Share()), ", try another?");
    if (ShowAlert(std::move(question), kQuestionAlert, kOkCancelButtons) != kAnswerOk) {
      SetNoGrammar();
      return nullptr;
    }
  }
  FileRec* chosen = FileDialog(std::move(prompt), nullptr, InputKind());
  if (chosen == nullptr) {
    SetNoGrammar();  // the exit status tells that nothing was compiled
    return nullptr;
  }
  // The path is fetched while the record is still open. Closing before ConfirmCompile means that
  // no file is held while its question waits for an answer.
  Ref<Str> path = FilePathRef(chosen);
  FileClose(chosen);
  if (!path || ConfirmCompile(path.get()) != 0) return nullptr;
  return OpenPath(std::move(path), kReadExisting);
}

// A grammar file too long to read: the stop alert, the error report and the
// run failed.
void RefuseLongGrammar() {
  constexpr const char* kTooLong = "grammar file larger than 16 MiB (16777216 bytes), not read";
  ReportCompileError(kTooLong, 1);
  SetRunFailed();
  ShowAlert(MakeStr(kTooLong, 0, 0), kStopAlert, 0);
}

int32_t OpenInput(Ref<Str> prompt) {
  FileRec* file = ChooseInput(std::move(prompt));
  if (file == nullptr) return 0;
  RetitleStatus(FileNameRef(file));
  // Set before the size and read checks, so the path names this file even when the grammar is then
  // refused.
  GrammarPath = FilePathRef(file);
  int32_t size = FileSize(file);
  if (size < 0 || size > kMaxGrammarBytes) {
    FileClose(file);
    RefuseLongGrammar();
    return 0;
  }
  Ref<Str> text = ReadTextFile(file, 0);
  // A read error ends the compile before it starts: never half a grammar.
  bool failed = !text && ReportReadFailure(file);
  FileClose(file);
  if (failed) return 0;
  // A null text without a reported read failure gets this far and becomes an empty input.
  return InitInputText(std::move(text)) == 0 ? kInputChannel : 0;
}

int32_t OpenOutput(Ref<Str> prompt) {
  Ref<Str> path;
  if (OutputPathSetting) {
    path = OutputPathSetting.Share();
  } else {
    FileRec* chosen = SaveFileDialog(std::move(prompt), nullptr, MakeStr("MOXout.v2", 0, 0));
    if (chosen == nullptr) return 0;
    path = FilePathRef(chosen);
    FileClose(chosen);
  }
  // The file is written beside its final name, and closing the channel puts it in place. Until
  // then a file already at that path keeps its contents.
  FileRec* file = path ? OpenBeside(std::move(path)) : nullptr;
  if (file == nullptr) return 0;
  Channel(kOutputChannel).file = file;
  return kOutputChannel;
}

int32_t OpenLibrary(int32_t channel) {
  // GetLibryFile is asked only while no library path is set. A channel above 7 changes its
  // argument: 12 selects channel 4 just as 4 does, but passes 1 instead of 0.
  if (!LibraryPath && GetLibryFile(channel > 7 ? 1 : 0) != 0) return 0;
  FileRec* file = OpenPath(LibraryPath.Share(), kReadExisting);
  if (file == nullptr) return 0;
  // The block read ahead is matched to its file by the record's address alone. A new record at the
  // address of a closed one would otherwise be served the old file's bytes.
  ForgetLibraryBlock();
  ChannelEntry& e = Channel(kLibraryChannel);
  e.file = file;
  // Clears a character or end mark left from earlier use, which PeekInChar would return before
  // reading the new file.
  e.lookahead = 0;
  return kLibraryChannel;
}

}  // namespace

Ref<Str> ExpectedInputSuffix;
Ref<Str> PresetInputPath;
Ref<Str> GrammarPath;
Ref<Str> OutputPathSetting = kOutputPath.ref();

int32_t ConfirmCompile(const Str* path) {
  if (!ExpectedInputSuffix || IsNullRef(path) || EndsWithNoCase(path, ExpectedInputSuffix.get())) return 0;
  // The path is only borrowed, so Retain takes a separate reference for the text being built and
  // the caller's own stays intact.
  Ref<Str> question = StrCatText(0, TextCatStr(0, "Compile ", Ref<Str>::Retain(const_cast<Str*>(path))), "?");
  return ShowAlert(std::move(question), kQuestionAlert, kOkCancelButtons) == kAnswerOk ? 0 : 1;
}

int32_t myFileOpen(int32_t channel, Ref<Str> prompt) {
  Checkpoints cp("myFileOp", MOX_HERE);
  ChannelEntry& e = Channel(channel);
  LogLine("+ myFiOp ").Int(channel).Text(e.file != nullptr ? " true " : " false ").Int(e.count).Write();
  int32_t k = channel & 7;
  int32_t result = channel;
  // An entry in use is left alone and its number returned. Channel 1 keeps no file but has a
  // nonzero count once its text is loaded, so opening it again asks nothing. Closing a file
  // complements the count, 0 to -1, so that channel is not opened again until IO_Startup resets
  // the table.
  if (e.file == nullptr && e.count == 0) {
    cp.At(MOX_HERE);
    switch (k) {
      case kInputChannel:
        result = OpenInput(std::move(prompt));
        break;
      case kOutputChannel:
        result = OpenOutput(std::move(prompt));
        break;
      case kDebugChannelNumber:
        result = DebugLogOpen() ? kDebugChannelNumber : 0;
        // Trace text gathered before the channel opened is discarded, so the first line starts at
        // column 0.
        if (result != 0) ResetDebugLine();
        break;
      case kLibraryChannel:
        result = OpenLibrary(channel);
        break;
      default:
        result = 0;
        break;
    }
  }
  LogLine("- myFiOp ").Int(result).Write();
  return result & 7;
}

}  // namespace mox
