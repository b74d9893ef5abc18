// PNG dumps of window surfaces, and reading one back as pixels.
#include "host/display/png_dump.h"

#include <png.h>

#include <cstring>

namespace host {

// Moves RGB pixels between a Surface and a PNG file through libpng's simplified API, whose
// png_image is zeroed and given its version before use. DumpWindowPng captures a window and hands
// the result to WritePng.
bool WritePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  // The pixel vector goes to libpng as packed bytes, so padding in Rgb would shift the colours.
  static_assert(sizeof(Rgb) == 3, "a surface pixel is three bytes");
  int ok = png_image_write_to_file(&image, path.c_str(), 0, surface.pixels.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

std::optional<Surface> ReadPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 4 by 2 pixels
  // give 24 bytes, or 8 entries.
  image.format = PNG_FORMAT_RGB;
  Surface surface;
  surface.width = static_cast<int32_t>(image.width);
  surface.height = static_cast<int32_t>(image.height);
  surface.pixels.resize(PNG_IMAGE_SIZE(image) / sizeof(Rgb));
  if (png_image_finish_read(&image, nullptr, surface.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return surface;
}

bool DumpWindowPng(WindowHandle window, const std::string& path) {
  return WritePng(CaptureSurface(window), path);
}

}  // namespace host
