// A pixel buffer drawn with letters in the debug log.
#include "runtime/format/pix_dump.h"

#include <string>

#include "runtime/format/dump_words.h"
#include "runtime/objects/int32.h"
#include "runtime/format/log_line.h"
#include "runtime/text/str_codes.h"

namespace mox {
namespace {

constexpr int32_t kPixelsAt = 24;  // data bytes before the first pixel
constexpr int32_t kWhite = 215;
constexpr int32_t kLegendSize = 27;

// The colours met so far, each with the character that stands for it.
struct Legend {
  int32_t pixels[kLegendSize] = {65};
  char chars[kLegendSize] = {'-'};
  int32_t size = 1;

  // The character for a pixel; 0 when the legend is full and lacks it.
  char CharOf(int32_t pixel) {
    for (int32_t i = 0; i < size; ++i) {
      if (pixels[i] == pixel) return chars[i];
    }
    if (size == kLegendSize) return 0;
    pixels[size] = pixel;
    chars[size] = static_cast<char>('A' + size - 1);
    return chars[size++];
  }
};

// Red, green and blue digits (0..5) of a cube colour.
std::string ColourDigits(int32_t pixel) {
  return {static_cast<char>('0' + pixel % 6), static_cast<char>('0' + pixel / 6 % 6),
          static_cast<char>('0' + pixel / 36 % 6)};
}

std::string RowText(const uint8_t* row, int32_t row_bytes, int32_t r, Legend* legend) {
  char label[8];
  std::string line(label, static_cast<size_t>(HexDigits(label, static_cast<uint32_t>(r), 3)));
  line += ": ";
  int32_t end = row_bytes;
  while (end > 1 && row[end - 2] == row[row_bytes - 1]) --end;  // trailing repeats of the last pixel
  for (int32_t i = 0; i < end; ++i) {
    if (i > 0 && i % 64 == 0) {
      line += "  ";
    } else if (i > 0 && i % 16 == 0) {
      line += ' ';
    }
    int32_t pixel = row[i];
    if (pixel == 0) {
      line += '#';
    } else if (pixel >= kWhite) {
      line += '`';
    } else if (char c = legend->CharOf(pixel); c != 0) {
      line += c;
    } else {
      line += '%' + ColourDigits(pixel);
    }
  }
  if (end < row_bytes) line += "..";
  return line;
}

bool AllOf(const uint8_t* row, int32_t row_bytes, int32_t pixel) {
  for (int32_t i = 0; i < row_bytes; ++i) {
    if (row[i] != pixel) return false;
  }
  return true;
}

}  // namespace

void PixDump(const IntArray* array, int32_t rows, int32_t row_bytes, int32_t flags) {
  auto id = static_cast<int32_t>(reinterpret_cast<uintptr_t>(array));
  if (!IsNullRef(array) && (flags & 7) != 0) {
    int32_t first_word = array->Size() > 0 ? array->Data()[0] : 0;
    LogLine("  [==] ").Int(id).Text(" +").Int(array->Size()).Text(" (").Int(first_word).Text(") ").Int(rows)
        .Text("/").Int(row_bytes).Write();
  }
  if (IsNullRef(array) || rows <= 0 || row_bytes <= 0) return;
  bool every_row = (flags & 1) != 0;
  int32_t last_row = !every_row && rows > 44 ? 20 : rows;
  Legend legend;
  // The dump's own starting state: the pixel data, the buffer's size, the row
  // and pixel counters, the white-row and stop flags, and the legend.
  const int32_t state[11] = {WrapAdd(id, kPixelsAt), array->Size(), 0, 0, 0, 0, legend.size, kLegendSize,
                             legend.pixels[0] | legend.chars[0] << 8, 0, 0};
  LogLine("  +0: ").Text(DumpWords(state, 11, 6, 0)).Write();
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(array->Data()) + kPixelsAt;
  int64_t bytes = 4 * static_cast<int64_t>(array->Size()) - kPixelsAt;
  bool white_before = false;
  for (int32_t r = 0; r < last_row; ++r) {
    if (static_cast<int64_t>(r + 1) * row_bytes > bytes) break;  // the array ends inside this row
    const uint8_t* row = pixels + static_cast<int64_t>(r) * row_bytes;
    bool white = AllOf(row, row_bytes, kWhite);
    if (!(white && white_before) || r <= 2 || r % 64 == 0) {
      LogLine().Text(RowText(row, row_bytes, r, &legend).c_str()).Write();
    }
    white_before = white;
    if (!every_row && !AllOf(row, row_bytes, row[0])) break;
  }
  if (legend.size > 1) {
    std::string line = ">>> ";
    for (int32_t i = 0; i < legend.size; ++i) line += std::string(" ") + legend.chars[i] + ColourDigits(legend.pixels[i]);
    LogLine(line.c_str()).Write();
  }
}

}  // namespace mox
