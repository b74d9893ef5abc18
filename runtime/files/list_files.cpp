// List files: files known by a name in the file list.
#include "runtime/files/list_files.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log.h"
#include "runtime/files/file_control.h"
#include "runtime/files/file_utils.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_text.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_splice.h"
#include "runtime/trace/trace.h"
#include "runtime/files/whole_files.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Finds a name in the file list, opens the path behind it once to see that it can be opened, and
// hands back the closed record for the whole-file routines to work on. Reading, writing and
// snapshot writing all start with that lookup, log a line when it yields no record, and give the
// record back with FileClose when done. The list and the mode text are shared by all threads under
// list_mu, which is held for the search and again for the mode update, but not while files are
// opened.
constexpr int32_t kThisModule = kModRuntime;
// The limit covers name, slash and path together: a name of 20 characters leaves 201 for the path.
constexpr size_t kLongestEntry = 222;
constexpr int32_t kReadAccess = 4;   // open existing, read and write
constexpr int32_t kWriteAccess = 0;  // open always, read and write
constexpr int32_t kDataFileBit = 8;

std::mutex list_mu;  // guards the two texts
Ref<Str> file_list;
Ref<Str> list_mode;

Ref<Str> Text(std::string_view s) { return MakeStr(s.data(), static_cast<int32_t>(s.size()), 0); }
std::string_view View(const Str* s) { return {StrChars(s), static_cast<size_t>(StrLength(s))}; }

// A path ending in a 4-character extension (".xyz") other than ".txt".
bool DataFileExtension(std::string_view path) {
  // The dot must be exactly fourth from the end: "a.cpp" counts, "a.html" does not, and neither
  // does "a.TXT", as case is ignored.
  size_t n = path.size();
  return n >= 4 && path[n - 4] == '.' && CompareNoCase(path.data() + n - 4, 4, ".txt", 4) != 0;
}

// The mode character after the update rules, and the updated mode text.
char UpdateMode(std::string_view name, const Ref<Str>& entry) {
  std::lock_guard<std::mutex> lock(list_mu);
  char ch = list_mode ? list_mode->Chars()[0] : 0;
  if (ch == '/') list_mode = Text(std::string(name) + "/");
  if (static_cast<uint8_t>(ch) < ' ') ch = ' ';
  // This comes before the replacement below, so a '+' text that already holds the entry is kept:
  // with "+abc/dir" and the entry "abc/dir" the offset is 1 and ch becomes '-'. If the entry is
  // not in it, ch stays '+' and the entry replaces the whole text, whose first character then
  // steers the next lookup.
  if (ch == '+' && OffsetOf(entry.Share(), list_mode.Share()) > 0) ch = '-';
  if (static_cast<uint8_t>(ch) > ' ' && ch != '/' && ch != '-') list_mode = entry.Share();
  return ch;
}

void LogNull(const char* tag, Ref<Str> what) { DebugLogLine(StrCat(0, Text(tag), std::move(what))); }

}  // namespace

void SetFileList(Ref<Str> list) {
  std::lock_guard<std::mutex> lock(list_mu);
  file_list = std::move(list);
}

void SetFileListMode(Ref<Str> mode) {
  std::lock_guard<std::mutex> lock(list_mu);
  list_mode = std::move(mode);
}

Ref<Str> FileListMode() {
  std::lock_guard<std::mutex> lock(list_mu);
  return list_mode.Share();
}

FileRec* GetFileListRef(Ref<Str> name, bool write) {
  Checkpoints cp("GetFileListRef", MOX_HERE);
  // The LF in front and the slash behind make the name match whole: "ab" is not found in a line
  // that starts with "xab/" or "abc/". The first line of the list needs its LF too.
  std::string key = "\n" + std::string(View(name.get())) + "/";
  Ref<Str> entry;
  {
    std::lock_guard<std::mutex> lock(list_mu);
    int32_t at = OffsetOf(Text(key), file_list.Share());
    if (!file_list || at < 0) return nullptr;
    std::string_view rest = View(file_list.get()).substr(static_cast<size_t>(at) + 1);
    // On the last line find returns npos, and the minimum then falls back to the length limit.
    rest = rest.substr(0, std::min(rest.find('\n'), kLongestEntry));
    entry = Text(rest);
  }
  cp.At(MOX_HERE);
  // Skips the name and its slash: for "log" the key has 5 characters, so 4 are dropped and
  // "log/src/a.c" leaves "src/a.c". The minimum keeps substr in range when the length limit cut
  // the entry inside a long name.
  std::string path(View(entry.get()).substr(std::min(key.size() - 1, static_cast<size_t>(StrLength(entry.get())))));
  // Done before the open, so the mode text changes even when the open then fails.
  char ch = UpdateMode(View(name.get()), entry);
  int32_t access = (write ? kWriteAccess : kReadAccess) | (DataFileExtension(path) ? kDataFileBit : 0);
  FileRec* rec = OpenPath(Text(path), access);
  if (DebugLogOpen()) {
    Ref<Str> line = AppCharEsc(Text(rec != nullptr ? "% OpenFi true " : "% OpenFi false "), ch, Text(" '"));
    line = StrCatText(0, StrCat(0, std::move(line), Text(path)), "'");
    Ref<Str> caller = TraceLine(Text(" -- "), 17);
    std::string_view shown = View(caller.get());
    // Called through ReadListFile or WriteListFile, checkpoint 17 would only name that routine, so
    // the next one, 18, is logged instead.
    if (shown.find("ReadList") != std::string_view::npos || shown.find("WriteLis") != std::string_view::npos) {
      caller = TraceLine(Text(" -- "), 18);
    }
    DebugLogLine(StrCat(0, std::move(line), std::move(caller)));
  }
  if (rec != nullptr) CloseFile(rec);
  return rec;
}

Ref<Str> ReadListFile(Ref<Str> name) {
  Checkpoints cp("ReadListFile", MOX_HERE);
  // The name is shared, not moved, because the failure line below still needs it.
  FileRec* rec = GetFileListRef(name.Share(), false);
  if (rec == nullptr) {
    LogNull("% NullFi (RdLst) ", std::move(name));
    return nullptr;
  }
  Ref<Str> text = ReadWholeFile(rec);
  FileClose(rec);
  return text;
}

void WriteListFile(Ref<Str> name, Ref<Str> text) {
  Checkpoints cp("WriteListFile", MOX_HERE);
  FileRec* rec = GetFileListRef(name.Share(), true);
  if (rec == nullptr) {
    LogNull("% NullFi (WrtLst) ", std::move(name));
    return;
  }
  WriteWholeFile(rec, std::move(text));
  FileClose(rec);
}

void WriteSnapFile(int32_t n, Ref<Str> name, Ref<Str> text) {
  Checkpoints cp("WriteSnapFile", MOX_HERE);
  // Opens for writing with open always, so the listed file itself is created if missing, even when
  // the text goes to a numbered path.
  FileRec* rec = GetFileListRef(name.Share(), true);
  if (rec == nullptr) {
    LogNull("% NullFi (WrSnip) ", std::move(name));
    return;
  }
  if (n <= 0) {
    WriteWholeFile(rec, std::move(text));
    FileClose(rec);
    return;
  }
  // The path is read before FileClose gives the record back. For "src/a.c" and n = 3 it becomes
  // "src/a.c+3".
  Ref<Str> snap_path = CatNum(StrCatText(0, FilePathRef(rec), "+"), n, nullptr);
  FileClose(rec);
  // Without a handle OpenPath only records the path and makes no host open, so a null here does
  // not mean that the file is missing.
  FileRec* snap = OpenPath(snap_path.Share(), kModeNoHandle);
  if (snap == nullptr) {
    LogNull("% NullFi (WrSnap) ", std::move(snap_path));
    return;
  }
  WriteWholeFile(snap, std::move(text));
  FileClose(snap);
}

}  // namespace mox
