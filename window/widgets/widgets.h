// Widgets: the tree of buttons, labels, edit lines, bars and contents that a
// window holds. A widget is made linked into its window's tree, in front of
// its siblings, with the next id of the window's widget-id counter; its
// native control, if its kind has one, is made on the GUI thread by request
// 2110. Tree links are not counted; a widget's text is.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Widget flag bits.
constexpr int32_t kWgtVisible = 1;
constexpr int32_t kWgtChecked = 2;           // check boxes and radio buttons
constexpr int32_t kWgtHoldDrawing = 0x10000000;

// The data words of the record a kind needs: 17 'Brdr'; 18 'Butn', 'CkBx',
// 'Fram', 'Labl', 'RadB', 'TabP', 'Text'; 19 'Icon', 'Tcan'; 20 'EdLn',
// 'Menu'; 23 'PrgB', 'ScrH', 'ScrV'; 26 'DocX'; 31 'Imag'; 36 'TxtD'; 0 for
// any other kind ('PopM' and 'Comb' too, although InitWidgit makes them).
int32_t WidgetKind(int32_t kind);

// Makes a widget of the kind in the window (without one: the parent's owner
// window) under the parent (null: at the top level), with the rectangle's
// bounds (null: the whole client area) and the text (consumed; 'DocX' and
// 'Imag' keep none). Kinds with a native control ('Butn', 'CkBx', 'Comb',
// 'EdLn', 'Fram', 'Labl', 'PopM', 'PrgB', 'RadB') get it through request
// 2110; a refused control gives null and leaves the widget in the tree
// without one. 'DocX' and 'Imag' first set the window's counter to their
// kind, so their id is the code after it. Null for any other kind, without a
// window, or without memory. A new reference.
Ref<Widgit> InitWidgit(WindInfo* window, int32_t kind, const RectAngle* rect, Ref<Str> text, Widgit* parent);

// The first child of a window or widget (a new reference), null for null.
Ref<Widgit> FirstWidget(const Widgit* window_or_widget);
Ref<Widgit> FirstChildWgt(const Widgit* window_or_widget);

// The first widget of the window's tree, in preorder, whose id is the id;
// null when none. Borrowed.
Widgit* WgtFromID(const WindInfo* window, int32_t id);

// new = set | (old & ~clear); returns the old flag word ((w, 0, 0) only
// reads). 0 for null.
int32_t SetWgtFlags(Widgit* widget, int32_t set, int32_t clear);

// Asks the GUI thread to show the widget's text and state in its control
// (request 2108 'Draw'). Consumes the widget.
void ReqDraw(Ref<Widgit> widget);

// Tears down the widget, its children and its later siblings: every link is
// cleared, every text released, and a document content's data released.
void WgtDestructo(Widgit* widget);

// Releases a document content's pixel buffer and hot list, an image's two
// pictures, and every line of a big text (from the last; the array stays).
// 1, or 0 for null.
int32_t DocWgtRelease(Widgit* content);

}  // namespace mox
