// The library file of the compile.
#include "grammar_lib/compile/library_file.h"

#include <cctype>
#include <string>
#include <utility>

#include "window/widgets/file_dialogs.h"
#include "grammar_lib/compile/registry_names.h"
#include "runtime/files/file_utils.h"
#include "runtime/objects/int32.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/platform/registry_values.h"

namespace mox {
namespace {

// The library path comes from the registry, or from a file dialog when the stored path is missing,
// too short or does not open. BinaryLibrary selects the ending and the access used for the trial
// opening. Files are closed again at once; what remains is LibraryPath, which a cancelled dialog
// (answer 1) leaves unchanged.
constexpr int32_t kTextAccess = 5;
constexpr int32_t kBinaryAccess = 0x1D;

// The path with the ending of the form in use; null when its file does not
// open. Sets changed when the ending was replaced.
Ref<Str> Corrected(Ref<Str> path, bool* changed) {
  std::string text(path->Chars(), static_cast<size_t>(path->Length()));
  // Needs at least four characters, which the caller ensures by dropping paths shorter than five.
  // Without a dot in this place the path is returned untested.
  if (text[text.size() - 4] != '.') return path;
  std::string ending = text.substr(text.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* wanted = BinaryLibrary != 0 ? ".bml" : ".txt";
  // In binary form "lib.TXT" becomes "lib.bml", while "lib.BML" keeps its spelling because the
  // comparison is in lower case.
  if (ending != wanted) {
    text.replace(text.size() - 4, 4, wanted);
    path = MakeStr(text.data(), static_cast<int32_t>(text.size()), 0);
    *changed = true;
  }
  FileRec* file = OpenPath(path.Share(), BinaryLibrary != 0 ? kBinaryAccess : kTextAccess);
  if (file == nullptr) return nullptr;
  FileClose(file);
  return path;
}

}  // namespace

Ref<Str> LibraryPath;
int32_t BinaryLibrary = 1;

int32_t GetLibryFile(int32_t new_library) {
  Ref<Str> path = GetReg(MakeStr(kMoxKey, 0, 0), MakeStr(new_library != 0 ? "NewLibFile" : "LibryFile", 0, 0));
  bool save = false;
  if (path && path->Length() < 5) path.Reset();
  if (path) path = Corrected(std::move(path), &save);
  if (!path) {
    FileRec* chosen =
        FileDialog(MakeStr("Use Libry file:", 0, 0), nullptr, BinaryLibrary != 0 ? FourCC(".bml") : FourCC("TEXT"));
    if (chosen == nullptr) return 1;
    path = FilePathRef(chosen);
    FileClose(chosen);
    save = true;
  }
  if (save) SaveReg(path.Share(), MakeStr(kMoxKey, 0, 0), MakeStr("LibryFile", 0, 0));
  LibraryPath = std::move(path);
  return 0;
}

}  // namespace mox
