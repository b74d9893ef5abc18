// The open and save file dialogs of the window manager's callers.
#include "window/widgets/file_dialogs.h"

#include <cstring>

#include "runtime/files/file_dialog.h"
#include "runtime/files/file_rec.h"
#include "runtime/objects/int32.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/platform/gui_state.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Wraps the general file dialog for opening and saving. FileDialog picks the filter and the
// extension from a four-character kind, while SaveFileDialog derives them from the suggested name.
// Both resolve the start folder in the same way and hand their strings over to OpenFileDlg, whose
// record they return.
constexpr int32_t kMouseGuardTicks = 2;

struct Filter {
  const char* filter;     // null: none
  const char* extension;  // null: none
};

Filter FilterOfKind(int32_t kind) {
  if (kind == FourCC(".bml")) return {"Binary Mox Library:\t*.bml\t", "bml"};
  if (kind == FourCC(".mox")) return {"Mox Grammar:\t*.mox;*.txt\t", "mox"};
  // The shift drops the low byte, so codes that differ from '.v2 ' only in their last character
  // match as well.
  if ((static_cast<uint32_t>(kind) >> 8) == (static_cast<uint32_t>(FourCC(".v2 ")) >> 8)) {
    return {"Vell/2:\t*.v2;*.txt\t", "v2"};
  }
  if (kind == FourCC("TEXT") || kind == FourCC(".txt")) return {"Text files:\t*.txt\t", "txt"};
  if (kind == FourCC("Data") || kind == FourCC(".lxd")) return {"Data:\t*.lxd\t", "lxd"};
  return {nullptr, nullptr};
}

Ref<Str> Text(const char* text) { return text == nullptr ? nullptr : MakeStr(text, 0, 0); }

// The folder record to start in: the one given when it is open, else the
// default folder.
FileRec* StartFolder(FileRec* directory) { return IsOpenFile(directory) != 0 ? directory : DefaultFolder(); }

}  // namespace

FileRec* FileDialog(Ref<Str> prompt, FileRec* directory, int32_t kind) {
  Filter f = FilterOfKind(kind);
  FileRec* file = OpenFileDlg(std::move(prompt), StartFolder(directory), nullptr, Text(f.filter), Text(f.extension), 0);
  // Set once the dialog has returned, whatever it returned.
  Gui().dialog_mouse_guard.store(kMouseGuardTicks);
  return file;
}

FileRec* SaveFileDialog(Ref<Str> prompt, FileRec* directory, Ref<Str> default_name) {
  const char* name = default_name ? default_name->Chars() : "";
  // The last dot counts, so "a.b.txt" gives "txt". Without a dot the extension is empty and
  // neither filter matches.
  const char* dot = std::strrchr(name, '.');
  const char* extension = dot != nullptr ? dot + 1 : "";
  int32_t length = static_cast<int32_t>(std::strlen(extension));
  const char* filter = nullptr;
  if (CompareNoCase(extension, length, "txt", 3) == 0) filter = "Text files:\t*.txt\t";
  if (CompareNoCase(extension, length, "lxd", 3) == 0) filter = "Lumbrix Data:\t*.lxd\t";
  // Only three-character extensions are passed on: "notes.txt" gives "txt", "notes.html" none. The
  // pointer leads into default_name's own characters, so the copy has to be made before that
  // string is moved into the call below.
  Ref<Str> default_ext = length == 3 ? MakeStr(extension, 3, 0) : nullptr;
  return OpenFileDlg(std::move(prompt), StartFolder(directory), std::move(default_name), Text(filter),
                     std::move(default_ext), 1);
}

}  // namespace mox
