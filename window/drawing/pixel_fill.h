// Rectangle fills in the current pixel buffer (runtime/platform/pix_buf.h):
// bytes are ColourCube indices 0..215, pixel (row r, column j) is data byte
// 24 + r * row bytes + j.
#pragma once

#include <cstdint>

namespace mox {

constexpr int32_t kWhite = 215;
constexpr int32_t kInvertColour = 216;

// Fills rows top..bottom-1, columns left..right-1, clipped to the buffer.
// Colour 216 inverts each pixel (a component below 3 becomes 5, any other 0);
// a colour above 216 draws nothing, as does a missing buffer.
void FillPixRect(int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t colour);

// The inversion of one colour index (the contrast table): each component
// below 3 becomes 5, any other 0; indices outside the cube give 0.
int32_t ContrastColour(int32_t colour);

// Replaces every pixel of rows [row_from, row_to) and columns [col_from,
// col_to) of the current pixel buffer by its inversion.
void ContrastFill(int32_t row_from, int32_t col_from, int32_t row_to, int32_t col_to);

}  // namespace mox
