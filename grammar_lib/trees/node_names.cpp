// The two-letter names of the node codes 0..139 of the compiler's trees.
#include "grammar_lib/trees/node_names.h"

#include <utility>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/output_channel.h"

namespace mox {
namespace {

// Two letters per code, 0..138; code 139 has none.
constexpr char kNames[] =
    "notyglfntkntstplqutr"  // 0-9
    "acatmtotcnrtxfbteral"  // 10-19
    "caqmdltfdrvraseqlsgr"  // 20-29
    "neanoradsumpdvmdngtv"  // 30-39
    "rnnnnccosapkaraxbgch"  // 40-49
    "clcmcscvdfdoenexfcfl"  // 50-59
    "frgehpifiniojmkilcle"  // 60-69
    "lplxnlnxofpmptrcrgrp"  // 70-79
    "rxshslsrswszunupvtwh"  // 80-89
    "xoykzzabagbfbsbycccp"  // 90-99
    "ctdcdndyelezfdfkfpft"  // 100-109
    "gohiitjpjzldlglonmnp"  // 110-119
    "nuopovpfprrfsgsmsytc"  // 120-129
    "thtpvavdwdxcyszeln";  // 130-138
// Two letters for each of the 139 codes 0..138 plus the terminating NUL make 279 bytes; one letter
// lost or added would shift the names after it, and the build stops here instead.
static_assert(sizeof(kNames) == 2 * 139 + 1);

constexpr int32_t Entry(size_t code) {
  // For code 139 the index 2 * 139 is the terminator and the next one lies past the array.
  if (code >= 139) return 0;
  // Code 0 is "no", 0x6E and 0x6F, which gives 0x20206E6F.
  return static_cast<int32_t>(0x20200000u | static_cast<uint32_t>(kNames[2 * code]) << 8 |
                              static_cast<uint32_t>(kNames[2 * code + 1]));
}

template <size_t... I>
consteval StaticArray<kNodeNameCount> MakeNodeNames(std::index_sequence<I...>) {
  return StaticArray<kNodeNameCount>(Entry(I)...);
}

}  // namespace

// Built at compile time, so static initializers elsewhere can already read it.
constinit StaticArray<kNodeNameCount> NodeNames = MakeNodeNames(std::make_index_sequence<kNodeNameCount>{});

void SpellNodeName(int32_t flag, int32_t code) {
  if (code < 0 || code >= kNodeNameCount) return;
  int32_t entry = NodeNames.words[code];
  // Shifting by 8 and masking drops the blanks of the high half. Code 139 passes the range test,
  // and its zero entry yields two NUL characters.
  char first = static_cast<char>((entry >> 8) & 0x7F);
  char second = static_cast<char>(entry & 0x7F);
  if (flag != 0) {
    WriteC(first);
    WriteC(second);
  } else {
    sWriteC(first);
    sWriteC(second);
  }
}

}  // namespace mox
