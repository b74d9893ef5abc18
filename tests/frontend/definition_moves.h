// The definition list's chain as the lines of its entries, oldest first (in
// the order they were made): "[value] from -> to" ("from -> to" for value
// 0) with the characters and the action when there are any (a catalogue
// entry by its number, "action 2"); "accept state by "name" token-node" for
// a token's accept mark. Read inside a run's body.
#pragma once

#include <string>
#include <vector>

#include "compiler/kit/node_codes.h"
#include "compiler/kit/tree_shapes.h"
#include "grammar_lib/trees/tree_access.h"
#include "grammar_lib/trees/tree_store.h"
#include "tests/kit/tree_notation.h"

namespace mox::testing {

inline std::vector<std::string> DefinitionLines(const trees* list) {
  std::vector<std::string> lines;
  Ref<trees> entry = ChildOf(list, 1);
  for (; entry; entry = ChildOf(entry.get(), 1)) {
    auto child = [&](int32_t k) { return ChildOf(entry.get(), k); };
    std::string line;
    if (IsCode(entry.get(), code::kTr)) {
      int32_t value = TreeIntOf(DecorationOf(entry.get()).get());
      if (value != 0) line = "[" + std::to_string(value) + "] ";
      line += std::to_string(TreeIntOf(child(2).get())) + " -> " + std::to_string(TreeIntOf(child(3).get()));
      if (child(4)) line += " " + TreeText(child(4).get());
      if (IsCode(child(5).get(), code::kAc)) {
        line += " action " + std::to_string(TreeIntOf(DecorationOf(child(5).get()).get()));
      } else if (child(5)) {
        line += " " + TreeText(child(5).get());
      }
    } else if (IsCode(entry.get(), code::kTk)) {
      Ref<trees> name = fnmakestrtree(TreeIntOf(DecorationOf(child(3).get()).get()));
      line = "accept " + std::to_string(TreeIntOf(child(2).get())) + " by " + TreeText(name.get()) + " " +
             TreeText(DecorationOf(entry.get()).get());
    } else {
      line = TreeText(entry.get());
    }
    lines.insert(lines.begin(), line);
  }
  return lines;
}

// The action catalogue, oldest entry first: "n: action", a join's parts by
// their numbers ("4: 2 3").
inline std::vector<std::string> CatalogueLines(const trees* list) {
  std::vector<std::string> lines;
  auto number = [](const Ref<trees>& entry) { return std::to_string(TreeIntOf(DecorationOf(entry.get()).get())); };
  for (Ref<trees> entry = ChildOf(list, 2); entry; entry = ChildOf(entry.get(), 1)) {
    Ref<trees> action = ChildOf(entry.get(), 2);
    std::string text = IsCode(action.get(), code::kLc)
                           ? number(ChildOf(action.get(), 1)) + " " + number(ChildOf(action.get(), 2))
                           : TreeText(action.get());
    lines.insert(lines.begin(), number(entry) + ": " + text);
  }
  return lines;
}

}  // namespace mox::testing
