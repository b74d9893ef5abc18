// Golden images: a window's client area dumped as a PNG and compared byte
// for byte with the image kept in tests/data. Run the test with
// MOXC_UPDATE_GOLDEN=1 to write the images anew after a deliberate change.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/png_dump.h"
#include "tests/host/temp_folder.h"

namespace mox::testing {

inline ::testing::AssertionResult MatchesGoldenPng(host::WindowHandle window, const std::string& name) {
  std::string golden = std::string(MOXC_TEST_DATA) + "/" + name;
  if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) {
    if (!host::DumpWindowPng(window, golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "written anew";
  }
  TempFolder folder;
  std::string dumped = folder / name;
  if (!host::DumpWindowPng(window, dumped)) return ::testing::AssertionFailure() << "no dump of the window";
  if (!Exists(golden)) return ::testing::AssertionFailure() << "no golden image " << golden;
  if (ReadText(dumped) != ReadText(golden)) {
    return ::testing::AssertionFailure() << "the window differs from " << golden;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mox::testing
