/*
 * Picks a filter and a default extension, then hands both with the prompt to OpenFileDlg, whose
 * last argument is 0 for opening and 1 for saving. The open dialog derives them from a
 * four-character kind, the save dialog from the default name.
 */
#include "grammar_lib/file_dialogs.h"

#include <cctype>
#include <string>
#include <utility>

#include "runtime/file_dialog.h"
#include "runtime/int32.h"

namespace mox {
namespace {

struct Filter {
  const char* filter;
  const char* ext;
};

Filter ForKind(int32_t kind) {
  if (kind == FourCC(".bml")) return {"Binary Mox Library:\t*.bml\t", "bml"};
  if (kind == FourCC(".mox")) return {"Mox Grammar:\t*.mox;*.txt\t", "mox"};
  // Clearing the low byte on both sides leaves the fourth character out of the comparison.
  if ((kind & ~0xFF) == (FourCC(".v2 ") & ~0xFF)) return {"Vell/2:\t*.v2;*.txt\t", "v2"};
  if (kind == FourCC("TEXT") || kind == FourCC(".txt")) return {"Text files:\t*.txt\t", "txt"};
  if (kind == FourCC("Data") || kind == FourCC(".lxd")) return {"Data:\t*.lxd\t", "lxd"};
  return {nullptr, nullptr};
}

Ref<Str> Text(const char* chars) { return chars != nullptr ? MakeStr(chars, 0, 0) : nullptr; }

std::string Lower(std::string s) {
  // tolower is undefined for negative values, so a char above 127 must become unsigned first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

FileRec* FileDialog(Ref<Str> prompt, int32_t kind) {
  Filter f = ForKind(kind);
  return OpenFileDlg(std::move(prompt), nullptr, nullptr, Text(f.filter), Text(f.ext), 0);
}

FileRec* SaveFileDialog(Ref<Str> prompt, Ref<Str> default_name) {
  // Copied out because default_name is moved into the dialog call below.
  std::string name = default_name ? std::string(default_name->Chars(), static_cast<size_t>(default_name->Length())) : "";
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::string lower = Lower(ext);
  const char* filter = lower == "txt" ? "Text files:\t*.txt\t" : lower == "lxd" ? "Lumbrix Data:\t*.lxd\t" : nullptr;
  // Keeps the caller's spelling: "a.TXT" selects the text filter through the lowered copy but
  // passes on "TXT".
  Ref<Str> default_ext = ext.size() == 3 ? MakeStr(ext.data(), 3, 0) : nullptr;
  return OpenFileDlg(std::move(prompt), nullptr, std::move(default_name), Text(filter), std::move(default_ext), 1);
}

}  // namespace mox
