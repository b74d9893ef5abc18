// Reading and writing a whole text file through its file record.
#include "runtime/files/whole_files.h"

#include "runtime/files/debug_log.h"
#include "runtime/objects/err_code.h"
#include "runtime/files/file_read.h"
#include "runtime/files/file_utils.h"
#include "runtime/files/file_write.h"
#include "runtime/format/form_int.h"
#include "runtime/files/open_in_dir.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {

// Both routines work on a second record that ReopenFile makes from the caller's one, so the
// caller's record is only the source of the path. The text goes through in one call, then the
// length and name are logged and the reopened record is closed. A null file or a failed reopen is
// logged and ends the call before any text moves.
constexpr int32_t kReadAccess = 5;   // open existing, read
constexpr int32_t kWriteAccess = 2;  // create always, write

Ref<Str> Text(const char* s) { return MakeStr(s, 0, 0); }

// tag + length + " '" + the record's name + "'"
void LogDone(const char* tag, int32_t length, const FileRec* rec) {
  Ref<Str> line = CatNum(Text(tag), length, Text(" '"));
  DebugLogLine(StrCatText(0, StrCat(0, std::move(line), FileNameRef(rec)), "'"));
}

}  // namespace

Ref<Str> ReadWholeFile(FileRec* file) {
  if (file == nullptr) {
    DebugLogLine(Text("% ReadWhole NULL"));
    return nullptr;
  }
  FileRec* rec = ReopenFile(file, kReadAccess);
  if (rec == nullptr) {
    DebugLogLine(CatFormInt(Text("% ReadWhole fail "), GetErrCode(), nullptr));
    return nullptr;
  }
  Ref<Str> text = ReadTextFile(rec, 0);
  // The log line takes its name from rec, so it has to be built before FileClose gives that record
  // back.
  LogDone("% ReadWhFi ", StrLength(text.get()), rec);
  FileClose(rec);
  return text;
}

void WriteWholeFile(FileRec* file, Ref<Str> text) {
  if (file == nullptr) {
    DebugLogLine(CatFormInt(Text("% WriteWhole NULL "), StrLength(text.get()), nullptr));
    return;
  }
  FileRec* rec = ReopenFile(file, kWriteAccess);
  if (rec == nullptr) {
    DebugLogLine(CatFormInt(Text("% WriteWhole fail "), GetErrCode(), nullptr));
    return;
  }
  // The length is taken here because the move into WriteText leaves text empty. It counts the
  // characters as given, before any LF becomes CR LF.
  int32_t length = StrLength(text.get());
  WriteText(rec, std::move(text));
  LogDone("% WriteFi ", length, rec);
  FileClose(rec);
}

}  // namespace mox
