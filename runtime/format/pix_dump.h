// A pixel buffer drawn with letters in the debug log.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"

namespace mox {

// Logs the rows of a pixel buffer (pixels from data byte 24 on, row_bytes a
// row), one line a row: the row number in three hex digits, ": ", and a
// character a pixel: '#' black (0), a backquote white (215 and above), a
// letter from 'A' for each further colour as it is first met (a legend of 27
// entries that starts with 65 as '-'; past that "%" and the red, green and
// blue digits), a blank before every 16th pixel and two before every 64th.
// Trailing pixels equal to the last one become ".."; a white row after a
// white row is left out except rows 0 to 2 and every 64th. Odd flags dump
// every row; even flags stop after the first row that is not all one colour
// and dump 20 rows when more than 44 are asked. flags & 7 adds a first line
// about the buffer. A final ">>> " line lists the legend (pixel = blue * 36 +
// green * 6 + red). The array is borrowed.
void PixDump(const IntArray* array, int32_t rows, int32_t row_bytes, int32_t flags);

}  // namespace mox
