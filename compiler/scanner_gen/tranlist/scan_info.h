// The scanner information (ScanInfo): one record per compile under the
// symbol table's key 9,
//
//   no(eq[max equivalence](older levels, ne[k](ca[text](ca[text](...)))),
//      nt[max token], reserved-word characters, word chain)
//
// Each equivalent line of the scanner section adds one eq level on top of
// the initial eq (without decoration or children); only the top value is
// read back. nt holds the largest token code of a scanner rule, child 3 the
// set leaf of the characters allowed in reserved words (- empty), child 4
// the word chain linked through child 1, newest first: a tk[N * 256 + token
// code] per scanner rule with a reserved-word clause (installed at the end of
// the scanner section), above them an nn[word] per reserved word found in
// the parser section. The writers rebuild the record in place. Nonterminals
// without messages: a record of another shape, a missing key 9 or a child 3
// that is not a set makes them false.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/ref.h"

namespace mox {

// The goal's initial record: no(eq, nt, -, -).
Ref<trees> NewScanInfo();

// The record rebuilt in place: the maximum token raised to count, a new eq
// level when item is given (else only the top value), the characters and
// the words replaced when given. Writes "PSI", the mode and a blank to the
// debug channel.
bool ntputscaninfo(int32_t mode, Ref<trees> item, int32_t equiv, int32_t count, Ref<trees> chars,
                   Ref<trees> words, Ref<trees> record);
// The record under key 9, its top eq value, its maximum token and its
// character set (0 for none).
bool ntgetscaninfo(Ref<trees> table, __tree__* record, __int__* equiv, __int__* max_token, __int__* chars);
// True when every character of the word (a string id) is a reserved-word
// character; the word is then put on the word chain.
bool ntisreservedword(Ref<trees> table, int32_t word);

bool putscaninfo_err(int32_t k);
bool getscaninfo_err(int32_t k);
bool isreservedword_err(int32_t k);

}  // namespace mox
