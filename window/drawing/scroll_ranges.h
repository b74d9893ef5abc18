// The scroll ranges of document windows: the page pair of a content widget,
// the recomputation of its bars after a resize or a content change, and the
// push of a bar widget's range, position and visibility to the native bar.
#pragma once

#include <cstdint>

#include "runtime/objects/ref.h"
#include "runtime/platform/window_records.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kBarForceUpdate = 0x2000;  // bar flag: update even when nothing changed

// Visible units << 16 | page step of the content (borrowed) in the direction
// (horizontal non-zero) with the unit (0 or less: 16): the span plus a unit
// less one, less 16 for the other bar unless no_bar is set, in units, at
// least 1; the step is k for k < 6, else k - 1, and k - 2 for k > 15 with a
// unit up to 16.
int32_t PagePair(const Widgit* content, int32_t horizontal, int32_t no_bar, int32_t unit);

// PagePair of the same values; consumes the widget.
int32_t PagePairOf(Ref<Widgit> content, int32_t horizontal, int32_t no_bar, int32_t unit);

// Recomputes the bars of an 'Imag', 'TxtD' or 'DocX' content (its first
// child the vertical bar, that bar's next sibling the horizontal one) from
// the content's size and its drawing, pushes changed bars to the native ones
// and tells the window's call-back object (operation 3: x the content, y the
// direction, the word at out old value << 16 | old maximum when the maximum
// changed, else 0); logs "% AjImSc " and "+ AjImSc " lines with the label
// when a bar changed. A 'TxtD' whose flag word is negative is only logged.
// Other contents, and contents without a vertical bar, are left alone.
// Consumes the label.
void AdjImgScro(Ref<Str> label, Widgit* content, WindInfo* window);

// Pushes the bar widget's range, position and visibility (shown when minimum
// < maximum; a shown vertical bar with an empty range stays shown, with the
// range minimum..minimum + 1, for a mode of 0 or more) to the native bar of
// its window (horizontal 1, vertical 0). When the visibility changes, flag
// bit 0 flips and the window is resized by 16 pixels so that its client
// area keeps its size.
void UpWinScroBar(Widgit* bar, int32_t horizontal, int32_t mode);

}  // namespace mox
