// Typed views of widgets by their four-character kind, and the live
// framework window of a record or id. Each widget check takes one reference
// and gives it back when the kind matches; otherwise it drops it and gives
// null.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"

namespace mox {

Ref<Widgit> AsDocWin(Ref<Widgit> w);   // 'DocX', 'Imag', 'TxtD'
Ref<Widgit> AsImagWin(Ref<Widgit> w);  // 'Imag'
Ref<Widgit> AsTxtDWgt(Ref<Widgit> w);  // 'TxtD'
Ref<Widgit> AsCtrlWgt(Ref<Widgit> w);  // 'Butn', 'RadB', 'CkBx', 'TabP', 'Fram', 'Labl', 'Text'
Ref<Widgit> AsMenuWgt(Ref<Widgit> w);  // 'Menu'
Ref<Widgit> AsBarWgt(Ref<Widgit> w);   // 'ScrV', 'ScrH', 'PrgB'

// The widget when it is a scroll or progress bar, else its parent when that
// is one, else null. Borrows the widget.
Widgit* BarWidgetOf(Widgit* widget);

// True for the kinds of a document window's content.
bool IsContentKind(int32_t kind);

// The window when it is the given record or has the given id (an id carried
// in a reference slot), is a 'Wind', 'Dlog' or 'mDlg' and has a native
// window; else null. Borrowed.
WindInfo* AsWindow(const ObjectHeader* window_or_id);
WindInfo* AsWindow2(const ObjectHeader* window_or_id);

}  // namespace mox
