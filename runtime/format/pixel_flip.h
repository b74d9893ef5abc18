// Turning the current pixel buffer upside down.
#pragma once

namespace mox {

// Swaps the rows of the current pixel buffer (format_hooks.h) top for
// bottom; rows start after the buffer's six reserved words. With Caps Lock
// down it first logs "** FFpix ** " + rows + "/" + row bytes + " " + first +
// "/" + (last - first) + "/" + last, the word positions of the middle row and
// of the end of the last row. A buffer too small for its rows is left as it
// is.
void FlipFlopPixels();

}  // namespace mox
