// PNG dumps of window surfaces, for tests and for looking at a headless run,
// and reading one back as pixels.
#pragma once

#include <optional>
#include <string>

#include "host/display/display_types.h"
#include "host/display/inspect.h"

namespace host {

// Writes the pixels as an 8-bit RGB PNG file; false when the file cannot be
// written or the surface is empty.
bool WritePng(const Surface& surface, const std::string& path);
// The window's client area (CaptureSurface) as a PNG file.
bool DumpWindowPng(WindowHandle window, const std::string& path);

// The pixels of a PNG file, converted to 8-bit RGB; nullopt when the file
// cannot be read or is no PNG.
std::optional<Surface> ReadPng(const std::string& path);

}  // namespace host
