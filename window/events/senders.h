// The worker-side calls that send the window requests (window/requests/requests.h)
// to the GUI thread, and the direct reads of window records. A null window
// makes every call do nothing and answer 0 or null.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Opens a window of the kind (2096) with the bounds (borrowed, null for the
// default place) and the title (consumed): the window, or null. Kind 'Free'
// with the title "\n\t\n" sends nothing and gives the first freed window.
WindInfo* NewWindowReq(int32_t kind, const RectAngle* rect, Ref<Str> title);

// Invalidates the rectangle of the window's client area (2102); null: all of it.
void InvalRect(WindInfo* window, const RectAngle* rect);
void Close_Window(WindInfo* window);  // 2097
// 2098; not sent for the active window when it is shown and active already.
void ShowWindow(WindInfo* window);
void HideWindow(WindInfo* window);  // 2101

// Window attributes (2099 'Wacc'), packed points and sizes v << 16 | h.
void MoveWind(WindInfo* window, int32_t point);  // the client area's top-left
void SizeWind(WindInfo* window, int32_t size);   // the client area's height << 16 | width
void SetWinFlag(WindInfo* window, int32_t on, int32_t bit);
int32_t WaccSel(WindInfo* window, int32_t selector);
void SetWinData(WindInfo* window, int32_t value, int32_t item);
int32_t GetWinAttr(WindInfo* window, int32_t n);  // flag bit n
void SetWinColor(WindInfo* window, int32_t colour);
void SetWindFlags(WindInfo* window, int32_t flags);
void SetWinDatum(WindInfo* window, int32_t value);
void SetWindID(WindInfo* window, int32_t id);

// The vertical scroll position of a document window (2107).
void SetDocScroll(WindInfo* window, int32_t value);
int32_t GetDocScroll(WindInfo* window);

// A popup menu of the lines (borrowed; parked for the GUI thread) at the
// screen point, lifted by `lift` lines: the chosen line from 0, or -1.
int32_t PopMenuReq(int32_t point, ObjectHeader* lines, int32_t lift);

// Sets the wait cursor from any thread (2103 'Busy').
void BusyCursorReq();

// Shows front (a window record or id), then behind when given, which ends
// in front.
void SetWinZ(const ObjectHeader* front, const ObjectHeader* behind);

// Direct reads on the caller's thread: 0 for a null window.
int32_t WinFlagsOf(const WindInfo* window);
int32_t WinColourOf(const WindInfo* window);
int32_t WinDatumOf(const WindInfo* window);
int32_t GetWinPos(const WindInfo* window);
// The client size; for a null window the screen's height << 16 | width.
int32_t GetWinSize(const WindInfo* window);

}  // namespace mox
