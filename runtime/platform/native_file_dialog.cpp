/*
 * Copies the request's strings into the host's dialog parameters, runs the dialog, and returns the
 * chosen path as a new Str.
 */
#include "runtime/platform/native_file_dialog.h"

#include <string>

#include "host/display/display_windows.h"
#include "host/answers/file_dialog.h"
#include "runtime/platform/modifier_keys.h"

namespace mox {
namespace {

std::string TextOf(const Str* s) {
  // Null becomes an empty string; otherwise the explicit length decides where the text ends.
  return IsNullRef(s) ? std::string() : std::string(s->Chars(), static_cast<size_t>(s->Length()));
}

}  // namespace

Ref<Str> NativeFileDialog(const FileDialogRequest& request) {
  host::FileDialogParams dialog;
  dialog.owner = host::ActiveWindow();
  dialog.title = TextOf(request.title);
  dialog.initial_folder = TextOf(request.folder);
  dialog.default_name = TextOf(request.default_name);
  dialog.filter = TextOf(request.filter);
  dialog.default_ext = TextOf(request.default_ext);
  dialog.save = request.save;
  std::optional<std::string> chosen = host::FileDialog(dialog);
  // Set before the result is examined, so a cancelled dialog also forces a fresh keyboard read.
  SetModifiersStale();
  if (!chosen || chosen->empty()) return nullptr;
  return MakeStr(chosen->data(), static_cast<int32_t>(chosen->size()), 0);
}

}  // namespace mox
