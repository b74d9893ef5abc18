#include "builder/splitter.h"

#include <string_view>
#include <utility>

#include "builder/proc_table.h"
#include "builder/segm_output.h"
#include "builder/split_log.h"
#include "builder/split_pkgs.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/icon_comments.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "grammar_lib/compile/stats_report.h"
#include "grammar_lib/compile/status_hook.h"
#include "runtime/hooks/alert_hook.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/form_int.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_rec.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/file_write.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_text.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/files/output_file.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_codes.h"
#include "runtime/text/text_splice.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"
#include "window/widgets/file_dialogs.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

constexpr int32_t kSplitBudget = 600000;
constexpr int32_t kReadExisting = 5;
// The name line is looked for at these offsets; its name is at most this long.
constexpr int32_t kNameLineFrom = 1;
constexpr int32_t kNameLineTo = 332;
constexpr int32_t kNameLength = 33;
constexpr int32_t kOkOnly = 1;
constexpr int32_t kBangAlert = FourCC("Bang");

// An abort drops what a split holds.
void DropSplitText() {
  SplitSource.Reset();
  CallTreeText.Reset();
  SetProtoText(nullptr);
  ProcTable.Reset();
  ResetPkgText();
}

// The file to split, opened for reading; null when none.
FileRec* OpenInput(Ref<Str> path) {
  if (path) return OpenPath(std::move(path), kReadExisting);
  SplitVerbose = 1;
  FileRec* chosen = FileDialog(MakeStr("MoxC output to split:", 0, 0), nullptr, FourCC("TEXT"));
  if (chosen == nullptr) return nullptr;
  Ref<Str> chosen_path = FilePathRef(chosen);
  FileClose(chosen);
  return chosen_path ? OpenPath(std::move(chosen_path), kReadExisting) : nullptr;
}

// Deletes the main package's end mark, the last "." at an offset of 1 or
// more; a text without one keeps every character.
void DeleteEndMark() {
  std::string_view text = SourceView();
  int32_t at = static_cast<int32_t>(text.size()) - 1;
  while (at >= 1 && text[static_cast<size_t>(at)] != '.') --at;
  if (SplitTracing()) {
    SplitLog(LogLine("src = ").Text(IntToStr(0, static_cast<int32_t>(text.size()))).Text("/").Text(IntToStr(0, at)));
  }
  if (at >= 1) SplitSource = ReplaceRange(nullptr, at, 1, std::move(SplitSource));
}

// A name taken from the text may only name a file in the current folder.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// The output file, opened beside its final name (which stays as it is until
// the split succeeded) and the final name shown in the status window's
// title. Null when there is none.
FileRec* CreateOutput() {
  Ref<Str> path;
  if (Ref<Str> name = HeaderOutputName()) {
    path = StrCatText(0, std::move(name), ".v2");
  } else {
    FileRec* chosen = SaveFileDialog(MakeStr("repackaged output:", 0, 0), nullptr, MakeStr("MOXout.v2", 0, 0));
    if (chosen == nullptr) return nullptr;
    path = FilePathRef(chosen);
    FileClose(chosen);
  }
  if (!path) return nullptr;
  Ref<Str> shown = FileNameOf(path.Share());
  FileRec* out = OpenBeside(std::move(path));
  if (out != nullptr) RetitleStatus(std::move(shown));
  return out;
}

// The statistics after the output, in the log and in the file when written.
void WriteStatistics(FileRec* out, bool written) {
  PreMoCheckPoint(0x49000000);
  Ref<Str> stats = StatsReport();
  WriteDebugLog(TextCatStr(0, "*** File: ", stats.Share()));
  if (!written) {
    // The split failed: the file at the final name stays as it was.
    SplitLog(LogLine("*** Nothing written to ").Text(FinalPathOf(out)));
    return;
  }
  WriteText(out, StrCatText(0, TextCatStr(0, "\n/* ", std::move(stats)), " */\n"));
}

}  // namespace

Ref<Str> HeaderOutputName() {
  std::string_view text = SourceView();
  size_t b = text.size() < 2 ? std::string_view::npos : text.find(markers::kNameLine, kNameLineFrom);
  if (b == std::string_view::npos || b > static_cast<size_t>(kNameLineTo)) return nullptr;
  std::string_view name = text.substr(b + sizeof(markers::kNameLine) - 1, kNameLength);
  size_t quote = name.find('"', 1);
  if (quote != std::string_view::npos) name = name.substr(0, quote);
  if (!PlainFileName(name)) return nullptr;
  return MakeStr(name.data(), static_cast<int32_t>(name.size()), 0);
}

int32_t Splitter(Ref<Str> path) {
  Checkpoints cp("Splitter", MOX_HERE);
  SetAbortDropHook(&DropSplitText);
  PreMoCheckPoint(0x40000000);
  SplitVerbose = 0;
  PkgBudget = kSplitBudget;
  ResetPkgText();
  int32_t errors_before = ErrorCount;
  FileRec* in = OpenInput(std::move(path));
  if (in == nullptr) return 0;
  cp.At(MOX_HERE);
  SplitSource = ReadTextFile(in, 0);
  // A read error ends the split before it starts: never half a program.
  bool read_failed = !SplitSource && ReportReadFailure(in);
  FileClose(in);
  if (read_failed) return 0;
  DeleteEndMark();
  FileRec* out = CreateOutput();
  if (out == nullptr) {
    DropSplitText();
    return 0;
  }
  cp.At(MOX_HERE);
  int32_t d = SplitPkgs(1);
  Ref<Str> shown = ShowText(CatNum(CatNum(MakeStr("--> Splittee ", 0, 0), PkgN, MakeStr("/", 0, 0)), d,
                                   MakeStr(" '", 0, 0)),
                            IconHeader.Share(), 63, MakeStr("'", 0, 0));
  WriteDebugLog(std::move(shown));
  PreMoCheckPoint(0x44000000);
  if (d == 0) {
    cp.At(MOX_HERE);
    WriteText(out, SplitSource.Share());
    WriteText(out, MakeStr("\n.\n", 0, 0));
  } else if (d > 0) {
    cp.At(MOX_HERE);
    SegmOutput(out);
  }
  cp.At(MOX_HERE);
  WriteStatistics(out, d >= 0);
  DropSplitText();
  int32_t errors = WrapSub(ErrorCount, errors_before);
  // A split that wrote its program puts it in place, errors logged or not;
  // one that stopped leaves the file at the final name as it was.
  bool placed = false;
  if (d >= 0) {
    placed = PutInPlace(out);
  } else {
    DiscardBeside(out);
  }
  if (errors == 0) return placed ? 1 : 0;
  Beep();
  Beep();
  ShowAlert(StrCatText(0, CatNum(MakeStr("*** ", 0, 0), errors, nullptr), " errors logged"), kBangAlert, kOkOnly);
  return 0;
}

}  // namespace mox
