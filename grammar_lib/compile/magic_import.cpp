// The back end that an imported scanner or code package stands for.
#include "grammar_lib/compile/magic_import.h"

#include <string>
#include <utility>

#include "grammar_lib/compile/registry_names.h"
#include "grammar_lib/tables/string_text.h"
#include "runtime/text/parse_int.h"
#include "runtime/platform/registry_values.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/text_chunks.h"

namespace mox {
namespace {

constexpr int32_t kOtherName = 9;

bool StartsNoCase(const Str* name, const char* prefix, int32_t n) {
  return name->Length() >= n && CompareNoCase(name->Chars(), n, prefix, n) == 0;
}

// The number at the start of the line of "MOXnames" that holds " " + name +
// newline (at an offset above 0, ignoring case); -1 when none.
int32_t ListedCode(const Str* name) {
  Ref<Str> names = GetReg(MakeStr(kMoxKey, 0, 0), MakeStr("MOXnames", 0, 0));
  if (!names) return -1;
  std::string pattern = " " + std::string(name->Chars(), static_cast<size_t>(name->Length())) + "\n";
  int32_t at = FindTextNoCase(pattern.data(), static_cast<int32_t>(pattern.size()), names->Chars(), names->Length());
  if (at <= 0) return -1;
  int32_t line = 1;
  for (int32_t i = 0; i < at; ++i) line += names->Chars()[i] == '\n' ? 1 : 0;
  int32_t code = StrToInt(GetLine(line, std::move(names)));
  return code > 0 ? code : 0;
}

}  // namespace

int32_t BackEndCodeValue = 0;
Ref<Str> LastImportName;

int32_t BackEndCode(const Str* name) {
  if (IsNullRef(name)) return 0;
  if (StartsNoCase(name, "MOX2V2", 6)) return 1;
  if (StartsNoCase(name, "Vell68", 6)) return 2;
  if (StartsNoCase(name, "Vell86", 6)) return 4;
  if (StartsNoCase(name, "Vell2C", 6) || StartsNoCase(name, "V2C", 3)) return 3;
  int32_t listed = ListedCode(name);
  return listed >= 0 ? listed : kOtherName;
}

bool fnmagicimp(int32_t id, __int__* box) {
  LastImportName = StringText(id);
  int32_t code = BackEndCode(LastImportName.get());
  BackEndCodeValue = code;
  PutBox(box, code);
  return true;
}

}  // namespace mox
