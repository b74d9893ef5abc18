// Tree dumps show node numbers that depend on the nodes made before; tests
// compare them with the numbers of known nodes read as "#1", "#2", ...
#pragma once

#include <initializer_list>
#include <string>

#include "grammar_lib/trees/trees.h"

namespace mox::testing {

// The text with the dump numbers of the nodes given read as "#1", "#2", ...
inline std::string MarkNodes(std::string text, std::initializer_list<const trees*> nodes) {
  int32_t k = 0;
  for (const trees* node : nodes) {
    std::string number = std::to_string(TreeNumber(node->serial));
    std::string mark = "#" + std::to_string(++k);
    for (size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + mark.size())) {
      text.replace(at, number.size(), mark);
    }
  }
  return text;
}

}  // namespace mox::testing
