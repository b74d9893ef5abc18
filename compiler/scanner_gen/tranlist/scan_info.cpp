#include "compiler/scanner_gen/tranlist/scan_info.h"

#include <utility>

#include "compiler/kit/companion.h"
#include "compiler/kit/frame.h"
#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/channels/char_trace.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/tables/symbol_table.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_boxes.h"
#include "grammar_lib/trees/tree_replace.h"

namespace mox {
namespace {

// The slots of a record no(eq, nt, K, W), borrowed from it; false for
// another shape.
struct ScanParts {
  trees* chain = nullptr;  // the top eq
  int32_t max_token = 0;
  trees* chars = nullptr;
  trees* words = nullptr;
};

bool PartsOf(trees* record, ScanParts* parts) {
  if (!IsCode(record, code::kNo) || !IsCode(record->slots[1], code::kEq) || !IsCode(record->slots[2], code::kNt)) {
    return false;
  }
  *parts = {record->slots[1], TreeIntOf(record->slots[2]), record->slots[3], record->slots[4]};
  return true;
}

// The record under key 9 of the table (consumed) and its parts.
bool RecordOf(Ref<trees> table, LocalTree* record, ScanParts* parts) {
  return fnfrmlexval(kKeyScanInfo, std::move(table), record) && PartsOf(record->value, parts);
}

// The character set of the parts: true for none (0) or a set leaf of a set
// in use.
bool CharSetOf(const ScanParts& parts, LocalInt* set) {
  return fntreeset(Ref<trees>::Retain(parts.chars), set);
}

// Every character of word, from the last to the first, is in set.
bool AllCharsIn(int32_t word, int32_t set) {
  LocalInt length;
  if (!fnlengthref(word, &length)) return false;
  for (int32_t i = length.value - 1; i >= 0; --i) {
    LocalInt ch;
    if (!fncharat(i, word, &ch) || !fninset(ch.value, set)) return false;
  }
  return true;
}

void TracePsi(int32_t mode) {
  fntrasci('P');
  fntrasci('S');
  fntrasci('I');
  sWriteI(mode);
}

}  // namespace

Ref<trees> NewScanInfo() {
  return BuildNode(code::kNo, nullptr, BuildNode(code::kEq, nullptr), BuildNode(code::kNt, nullptr), nullptr,
                   nullptr);
}

// putscaninfo(int mode, tree item, int equiv, int count, tree chars, tree words; tree record)
//   -> no(eq[equiv](E, item) or eq[equiv](E1, E2), nt[max(M, count)], chars or K, words or W)
bool ntputscaninfo(int32_t mode, Ref<trees> item, int32_t equiv, int32_t count, Ref<trees> chars,
                   Ref<trees> words, Ref<trees> record) {
  NtFrame nt("ntputscaninfo", putscaninfo_err, AsInt(mode), AsTree(item.get()), AsInt(equiv), AsInt(count),
             AsTree(chars.get()), AsTree(words.get()), AsTree(record.get()));
  ScanParts old;
  nt.ok = PartsOf(record.get(), &old);
  if (nt.ok) {
    TracePsi(mode);
    int32_t max_token = count > old.max_token ? count : old.max_token;
    Ref<trees> chain = item ? BuildNode(code::kEq, fnmakeinttree(equiv), Ref<trees>::Retain(old.chain), std::move(item))
                            : BuildNode(code::kEq, fnmakeinttree(equiv), ChildOf(old.chain, 1), ChildOf(old.chain, 2));
    if (!chars) chars = Ref<trees>::Retain(old.chars);
    if (!words) words = Ref<trees>::Retain(old.words);
    fntrasci(' ');
    replacetree(record.Share(), BuildNode(code::kNo, nullptr, std::move(chain),
                                          BuildNode(code::kNt, fnmakeinttree(max_token)), std::move(chars),
                                          std::move(words)));
  }
  return nt.Exit();
}

// getscaninfo(table) -> record under key 9, top eq value, max token, character set
bool ntgetscaninfo(Ref<trees> table, __tree__* record, __int__* equiv, __int__* max_token, __int__* chars) {
  NtFrame nt("ntgetscaninfo", getscaninfo_err, AsTable(table.get()));
  LocalTree info;
  ScanParts parts;
  LocalInt set;
  nt.ok = RecordOf(std::move(table), &info, &parts) && CharSetOf(parts, &set);
  return nt.Exit(OutTree(record, info.Take()), OutInt(equiv, TreeIntOf(parts.chain)),
                 OutInt(max_token, parts.max_token), OutSet(chars, set.value));
}

// isreservedword(table, int word) -> every character of word is a reserved-word character,
//   putscaninfo(4, -, top eq value, 0, K, nn[word](W); record)
bool ntisreservedword(Ref<trees> table, int32_t word) {
  NtFrame nt("ntisreservedword", isreservedword_err, AsTable(table.get()), AsInt(word));
  LocalTree info;
  ScanParts parts;
  LocalInt set;
  nt.ok = RecordOf(std::move(table), &info, &parts) && CharSetOf(parts, &set) && AllCharsIn(word, set.value) &&
          ntputscaninfo(4, nullptr, TreeIntOf(parts.chain), 0, Ref<trees>::Retain(parts.chars),
                        BuildNode(code::kNn, fnmakeinttree(word), Ref<trees>::Retain(parts.words)), info.Share());
  return nt.Exit();
}

bool putscaninfo_err(int32_t k) { return NoMessages(k); }
bool getscaninfo_err(int32_t k) { return NoMessages(k); }
bool isreservedword_err(int32_t k) { return NoMessages(k); }

}  // namespace mox
