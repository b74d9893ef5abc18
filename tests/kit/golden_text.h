// Golden texts of the compiler tests: a text compared with the file kept in
// the binary's golden folder (MOXC_TEST_DATA). Run the test with
// MOXC_UPDATE_GOLDEN=1 to write the files anew after a deliberate change.
// Tree dumps show node numbers that depend on the nodes made before: the
// numbers of the nodes given read as "#1", "#2", ... in the golden text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "tests/kit/node_marks.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

inline ::testing::AssertionResult MatchesGoldenText(std::string text, const std::string& name,
                                                    std::initializer_list<const trees*> nodes = {}) {
  text = MarkNodes(std::move(text), nodes);
  std::string golden = std::string(MOXC_TEST_DATA) + "/" + name;
  if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) {
    WriteText(golden, text);
    return ::testing::AssertionSuccess() << "written anew";
  }
  if (!Exists(golden)) return ::testing::AssertionFailure() << "no golden text " << golden;
  std::string kept = ReadText(golden);
  if (text != kept) {
    return ::testing::AssertionFailure() << "the text differs from " << golden << ":\n" << text << "\nkept:\n" << kept;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mox::testing
