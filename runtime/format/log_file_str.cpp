// A file record as log lines name it.
#include "runtime/format/log_file_str.h"

#include "runtime/files/file_rec.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_text.h"
#include "runtime/text/str_concat.h"

namespace mox {

// Tests the pointer before casting it, then passes one growing string through the three numbers
// and the name.
Ref<Str> LogFileStr(const void* file) {
  if (IsOpenFile(file) == 0) return nullptr;
  const auto* rec = static_cast<const FileRec*>(file);
  Ref<Str> text = CatFormInt(MakeStr(" +*", 0, 0), rec->serial, MakeStr(" ", 0, 0));
  text = CatFormInt(std::move(text), rec->mode, MakeStr(" +", 0, 0));
  text = CatFormInt(std::move(text), FilePosition(rec), MakeStr(" [", 0, 0));
  // ShowText consumes its text, so it gets a retained reference and the record keeps its name.
  return ShowText(std::move(text), Ref<Str>::Retain(rec->name), 0, MakeStr("]", 0, 0));
}

}  // namespace mox
