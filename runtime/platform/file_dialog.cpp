/*
 * Shows the platform's open or save dialog and turns its outcome into a path or null. The
 * runtime's strings are copied into a parameter block, the host runs the dialog on the calling
 * thread, and the result is converted back and logged if the debug log is open.
 */
#include "runtime/platform/file_dialog.h"

#include <string>

#include "host/display_windows.h"
#include "host/file_dialog.h"
#include "runtime/checkpoints.h"
#include "runtime/debug_log_hook.h"
#include "runtime/str_concat.h"
#include "runtime/platform/main_window.h"
#include "runtime/platform/modifier_keys.h"

namespace mox {
namespace {

constexpr int32_t kThisModule = kModRuntime;

// Null gives an empty string; longer texts are cut to the limit, and INT32_MAX means no cut.
std::string TextOf(const Str* s, int32_t limit) {
  if (s == nullptr) return std::string();
  return std::string(s->Chars(), static_cast<size_t>(std::min(s->Length(), limit)));
}

std::string FolderOf(const FileRec* folder) {
  // The path reference lives until the text has been copied out of it.
  Ref<Str> path = IsNullRef(folder) ? nullptr : FilePath(folder);
  return TextOf(path.get(), INT32_MAX);
}

}  // namespace

Ref<Str> AskFileDialog(Ref<Str> title, const FileRec* folder, Ref<Str> default_name, Ref<Str> filter,
                       Ref<Str> default_ext, bool save) {
  Checkpoints cp("AskFileDialog", MOX_HERE);
  if (!title) title = MakeStr(ProgramName(), 0, 0);
  host::FileDialogParams dialog;
  dialog.owner = host::ActiveWindow();
  dialog.title = TextOf(title.get(), INT32_MAX);
  dialog.initial_folder = FolderOf(folder);
  dialog.default_name = TextOf(default_name.get(), kMaxFileNameLength);
  dialog.filter = TextOf(filter.get(), kMaxFilterLength);
  dialog.default_ext = TextOf(default_ext.get(), INT32_MAX);
  dialog.save = save;
  std::optional<std::string> chosen = host::FileDialog(dialog);
  // Modifier keys may have changed while the dialog had the input, so the next user must read them
  // again.
  SetModifiersStale();
  cp.At(MOX_HERE);
  // An empty path counts as a cancel, so callers only have to test for null.
  Ref<Str> path = chosen && !chosen->empty() ? MakeStr(chosen->data(), static_cast<int32_t>(chosen->size()), 0)
                                             : nullptr;
  if (DebugLogOpen()) {
    Ref<Str> line = StrCatText(0, TextCatStr(0, "OpFiDlg '", std::move(title)), "'");
    // The path is shared with the log line, because it is still to be returned.
    WriteDebugLog(path ? StrCatText(0, StrCat(0, StrCatText(0, std::move(line), " = '"), path.Share()), "'")
                       : StrCatText(0, std::move(line), " -"));
  }
  return path;
}

}  // namespace mox
