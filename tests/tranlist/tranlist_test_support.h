// Support of the definition-list and scanner-information tests: trees in
// the tree notation, a symbol table holding a record under key 9, and ids
// put into texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/tables/symbol_table.h"
#include "tests/kit/kit_runner.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

// A table whose only entry is the record under key 9.
inline Ref<trees> TableWithScanInfo(Ref<trees> record) {
  __tree__ table{kStackRecord};
  EXPECT_TRUE(fnlxintoat(kKeyScanInfo, nullptr, std::move(record), &table));
  return Ref<trees>::Retain(table.value);
}

// The category of literal texts in the string table.
constexpr int32_t kLiteral = 1;

// The text with each "@" replaced by the number given, in order.
inline std::string WithIds(std::string text, const std::vector<int32_t>& ids) {
  for (int32_t id : ids) text.replace(text.find('@'), 1, std::to_string(id));
  return text;
}

}  // namespace mox::testing
