// The open and save dialogs that give a file record.
#include "runtime/files/file_dialog.h"

#include "host/system/file_status.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/file_dialog_hook.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Turns a dialog's answer into a file record. OpenFileDlg fills in the title, trims the filter,
// lends the strings to RunFileDialog as plain pointers, and hands the chosen path to OpenInDir
// with an access word that depends on what the host finds there.
constexpr int32_t kLongestFilter = 263;
constexpr int32_t kDialogFolder = 0x50;  // a folder record without a handle
constexpr int32_t kDialogFile = 0x40;    // a record without a handle

}  // namespace

FileRec* OpenFileDlg(Ref<Str> title, const FileRec* folder, Ref<Str> default_name, Ref<Str> filter,
                     Ref<Str> default_ext, int32_t save) {
  if (!title) title = MakeStr("MOX2V2m14", 0, 0);
  if (StrLength(filter.get()) > kLongestFilter) filter = SubStr(0, kLongestFilter, std::move(filter));
  // The path is read without an open check, so folder must be null or a live record.
  const Str* start = folder != nullptr && StrLength(folder->path) > 0 ? folder->path : nullptr;
  Ref<Str> chosen = RunFileDialog({title.get(), start, default_name.get(), filter.get(), default_ext.get(), save != 0});
  if (DebugLogOpen()) {
    Ref<Str> line = StrCatText(0, TextCatStr(0, "OpFiDlg '", title.Share()), "'");
    // chosen is shared, not moved, because OpenInDir still needs it below.
    line = chosen ? StrCatText(0, StrCat(0, StrCatText(0, std::move(line), " = '"), chosen.Share()), "'")
                  : StrCatText(0, std::move(line), " -");
    DebugLogLine(std::move(line));
  }
  if (!chosen) return nullptr;
  auto status = host::StatusOfPath(StrChars(chosen.get()));
  // A path with no status, such as a new name to save under, counts as a file.
  int32_t access = status && status->is_folder ? kDialogFolder : kDialogFile;
  return OpenInDir(std::move(chosen), access, nullptr);
}

}  // namespace mox
