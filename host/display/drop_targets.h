// Drop targets: what a window does when text or a list of files is dragged
// onto it from outside the program. The calls run on the thread that injects
// the drag (input.h, InjectDrop), without a display lock held. A window's
// target goes with the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/display/display_types.h"

namespace host {

constexpr uint32_t kDropEffectNone = 0;
constexpr uint32_t kDropEffectCopy = 1;
constexpr uint32_t kDropEffectMove = 2;

struct DropData {
  std::string text;                // a dragged text, or empty
  std::vector<std::string> files;  // dragged file names, or none
};

// key_state holds the mouse messages' p1 bits (kMouseLeft, kMouseShift,
// kMouseControl, ...); points are screen points; each call but leave answers
// the effect it would take among the allowed ones.
struct DropTarget {
  std::function<uint32_t(const DropData&, uint32_t key_state, Point at, uint32_t allowed)> enter;
  std::function<uint32_t(uint32_t key_state, Point at, uint32_t allowed)> over;
  std::function<void()> leave;
  std::function<uint32_t(const DropData&, uint32_t key_state, Point at, uint32_t allowed)> drop;
};

// False for an unknown window, one that has a target already, or a target
// missing one of its four calls.
bool RegisterDropTarget(WindowHandle window, DropTarget target);
bool RevokeDropTarget(WindowHandle window);
bool HasDropTarget(WindowHandle window);

}  // namespace host
