// The parts of the window procedure that have a file of their own: the mouse
// step, commands, painting and the tick. GUI thread only.
#pragma once

#include <cstdint>

#include "host/display/display_types.h"

namespace mox {

// Mouse step kinds.
constexpr int32_t kMouseMove = 0;
constexpr int32_t kMousePress = 1;
constexpr int32_t kMouseDoublePress = 2;
constexpr int32_t kMouseRelease = -1;
constexpr int32_t kMouseFrameRelease = -2;

// Each answers the message's result; `handled` false asks for the default
// handling instead.
host::MsgResult MouseStep(host::WindowHandle handle, int32_t kind, host::WParam p1, host::LParam p2, bool* handled);
host::MsgResult OnCommand(host::WindowHandle handle, host::WParam p1, host::LParam p2, bool* handled);
// WM_PAINT of a document window from its content's pixel buffer.
host::MsgResult PaintDocWindow(host::WindowHandle handle, bool* handled);
// WM_DRAWITEM of the progress dialog's bar.
host::MsgResult DrawProgressBar(host::WindowHandle handle, host::LParam p2, bool* handled);
// WM_TIMER: the 100 ms tick.
void Tick();

// Ends a pending popup menu (PopupDone) before a message that closes it.
void PopupEnds(int32_t flag);

}  // namespace mox
