// Golden images: a window's client area compared, pixel by pixel, with the
// image kept as a PNG in tests/data (the file's bytes may differ with the
// encoder; the decoded pixels may not). Run the test with
// MOXC_UPDATE_GOLDEN=1 to write the images anew after a deliberate change.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/display/inspect.h"
#include "host/display/png_dump.h"

namespace mox::testing {

inline ::testing::AssertionResult MatchesGoldenPng(host::WindowHandle window, const std::string& name) {
  std::string golden = std::string(MOXC_TEST_DATA) + "/" + name;
  if (std::getenv("MOXC_UPDATE_GOLDEN") != nullptr) {
    if (!host::DumpWindowPng(window, golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "written anew";
  }
  host::Surface shown = host::CaptureSurface(window);
  if (shown.pixels.empty()) return ::testing::AssertionFailure() << "no surface of the window";
  std::optional<host::Surface> kept = host::ReadPng(golden);
  if (!kept) return ::testing::AssertionFailure() << "no golden image " << golden;
  if (kept->width != shown.width || kept->height != shown.height) {
    return ::testing::AssertionFailure() << "the window is " << shown.width << " x " << shown.height << ", "
                                         << golden << " " << kept->width << " x " << kept->height;
  }
  for (int32_t y = 0; y < shown.height; ++y) {
    for (int32_t x = 0; x < shown.width; ++x) {
      if (shown.At(x, y) != kept->At(x, y)) {
        return ::testing::AssertionFailure() << "the window differs from " << golden << " first at (" << x << ", "
                                             << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mox::testing
