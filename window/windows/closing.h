// Closing a window by its owner's side.
#pragma once

#include "runtime/platform/window_records.h"

namespace mox {

// Frees the window's number (FreeWinNum: unless an aliased window still
// uses its bit) and closes it (Close_Window, request 2097 'Clos'). Nothing
// for null.
void CloseWinNum(WindInfo* window);

// CloseWinNum, then null: `w = CloseWinNull(w)` forgets a half-made window.
WindInfo* CloseWinNull(WindInfo* window);

// Takes the widget tree from the window: the window's first-widget link is
// cleared (first: the window's own first widget when null), every widget of
// the chain loses its children's parent and child links (recursively, the
// sibling links stay), and the first widget is released once, the reference
// the window held. Logs "* ClosingWn " + the window + "/" + the first
// widget's address and header word 1 (with Caps Lock down, " -" + the kind
// of each widget taken apart).
void ClosingWin(WindInfo* window, Widgit* first);

// Clears the parent link of every widget of the first-child chain and,
// below those with children, the same again and their child link.
void Orphanize(Widgit* widget);

}  // namespace mox
