// Reserved words: identifier texts registered with a token code.
#include "grammar_lib/tables/reserved_words.h"

#include <utility>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/capacities.h"
#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/tables/string_table.h"
#include "grammar_lib/tables/string_text.h"

namespace mox {
namespace {

Ref<IntArray> res_words;

}  // namespace

int32_t LastMatchResult = 0;

void SetResWordList(Ref<IntArray> list) { res_words = std::move(list); }

IntArray* ResWordList() { return res_words.get(); }

void AddResWord(int32_t code, int32_t category, Ref<Str> text) {
  __int__ id{kStackRecord};
  bool entered = false;
  if (fninitbl()) {
    for (int32_t i = 0; text && i < text->Length(); ++i) fnaddtbl(static_cast<unsigned char>(text->Chars()[i]));
    entered = fnstrindex(0, category, &id);
  }
  int32_t s = entered ? id.value : 0;
  IntArray* list = res_words.get();
  if (NoisyScan != 0) {
    sWriteText("*AddResWd ");
    sWriteS(Quoted(s));
    sWriteC(' ');
    sWriteI(code);
    sWriteC('@');
    sWriteI(s - 29);
    sWriteC(' ');
    sWriteB(list != nullptr);
    sWriteC(' ');
  }
  if (entered && list != nullptr && s >= kFirstStringId && s - 29 < list->Size()) {
    list->Data()[s - 30] = category;
    list->Data()[s - 29] = code;
  }
}

int32_t ReservedWord(int32_t s) {
  LastMatchResult = 0;
  if (NoisyScan != 0) {
    sWriteC('s');
    sWriteI(s);
    sWriteC(':');
  }
  IntArray* list = res_words.get();
  if (s == 0 || list == nullptr || StringIndex() == nullptr) return 0;
  int32_t category = StringCategory(s);
  if (NoisyScan != 0) {
    sWriteI(category);
    sWriteC('/');
  }
  // Only an id itself can be registered: between ids lie a code and the
  // zero third entry, which would read as a registration of category 0.
  if (s < kFirstStringId || !MultipleOf3(s) || s - 30 > list->Size() - 2) return 0;
  if (list->Data()[s - 30] != category) return 0;
  LastMatchResult = list->Data()[s - 29];
  return LastMatchResult;
}

}  // namespace mox
