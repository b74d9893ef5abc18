// The window tree and menus as text, and pixel captures.
#include "host/display/inspect.h"

#include <algorithm>
#include <cstdio>

#include "host/display/display_state.h"

namespace host {
namespace {

using detail::State;
using detail::TheState;
using detail::WindowRec;

// Turns the window and menu records into text and copies pixels out of the top-level windows'
// surfaces. The public calls each lock the shared state once, look up their record and hand it to
// writers that append to one string and take no lock themselves. WriteWindow passes controls to
// WriteControl and menu bars to WriteMenu, and calls itself for child windows with a deeper
// indent. Pixel reads ask SurfaceOwner which surface holds the window and which part of it is
// visible.
constexpr int32_t kMaxMenuDepth = 16;

// Keeps each text on one line of plain ASCII. Bytes outside the printable range become \xNN one by
// one, so a two-byte UTF-8 character gives two escapes. The loop variable is unsigned so that
// bytes from 0x80 up compare and print as positive numbers.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// digits is a least width, filled with zeros: 0x10 with 8 digits gives 0x00000010. Longer values
// are not cut, and the buffer has room for all 16 digits of a 64-bit value.
std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A handle without a record is written as destroyed instead of being skipped, so a submenu item
// whose menu is gone still shows in the text.
void WriteMenu(State& s, MenuHandle menu, int32_t indent, int32_t depth, std::string* out) {
  std::string pad(static_cast<std::size_t>(indent), ' ');
  detail::MenuRec* m = detail::FindMenuRec(s, menu);
  if (!m) {
    *out += pad + "menu " + std::to_string(menu) + " destroyed\n";
    return;
  }
  *out += pad + "menu " + std::to_string(menu) + (m->bar ? " bar\n" : " popup\n");
  for (const MenuItem& item : m->items) {
    std::string line = pad + "  ";
    switch (item.kind) {
      case MenuItemKind::kString: line += "item " + std::to_string(item.id) + " " + Quote(item.text); break;
      case MenuItemKind::kSeparator: line += "separator"; break;
      case MenuItemKind::kSubmenu: line += "submenu " + Quote(item.text); break;
    }
    if (item.grayed) line += " grayed";
    if (item.disabled) line += " disabled";
    if (item.checked) line += " checked";
    *out += line + "\n";
    if (item.kind == MenuItemKind::kSubmenu) {
      // Stops menus that contain themselves from recursing forever. Menus at depths 0 to 16 are
      // written, and a submenu below that becomes three dots.
      if (depth < kMaxMenuDepth) {
        WriteMenu(s, item.submenu, indent + 4, depth + 1, out);
      } else {
        *out += pad + "    ...\n";
      }
    }
  }
}

// Needs c.control to be set, which WriteWindow checks before calling.
void WriteControl(State& s, WindowRec& c, const std::string& pad, std::string* out) {
  const detail::ControlState& st = *c.control;
  std::string line = pad + "control " + std::to_string(c.handle) + " " + ControlKindName(st.kind) + " id " +
                     std::to_string(c.control_id) + " text " + Quote(c.text) + " rect " + RectText(c.rect) +
                     (c.visible ? " visible" : " hidden");
  if (!c.enabled) line += " disabled";
  if (st.checked) line += " checked";
  if (st.pressed) line += " pressed";
  if (st.kind == ControlKind::kEdit) {
    line += " selection " + std::to_string(st.sel_start) + ".." + std::to_string(st.sel_end);
  }
  if (st.kind == ControlKind::kComboBox || st.kind == ControlKind::kDropDownList) {
    line += " items [";
    // The comma goes before each item but the first, so items a and b give ["a","b"].
    for (std::size_t i = 0; i < st.items.size(); ++i) line += (i ? "," : "") + Quote(st.items[i]);
    line += "] selected " + std::to_string(st.selected);
  }
  if (s.focus == c.handle) line += " focus";
  if (s.capture == c.handle) line += " capture";
  *out += line + "\n";
}

void WriteWindow(State& s, WindowRec& w, int32_t indent, std::string* out) {
  std::string pad(static_cast<std::size_t>(indent), ' ');
  // A control takes one line and returns here, so its frame, timers and child windows are not
  // listed.
  if (w.control) {
    WriteControl(s, w, pad, out);
    return;
  }
  std::string line = pad + "window " + std::to_string(w.handle) + " class " + Quote(w.class_name) + " text " +
                     Quote(w.text) + " style " + Hex(w.style, 8) + (w.visible ? " visible" : " hidden");
  if (!w.enabled) line += " disabled";
  if (s.active == w.handle) line += " active";
  if (s.focus == w.handle) line += " focus";
  if (s.capture == w.handle) line += " capture";
  *out += line + "\n";
  Size size = detail::ClientSizeOf(w);
  Point origin = detail::ClientOriginOnScreen(s, w);
  line = pad + "  frame " + RectText(w.rect) + " client " + std::to_string(size.width) + "x" +
         std::to_string(size.height) + " at " + std::to_string(origin.x) + "," + std::to_string(origin.y);
  // Places count from 1 at the front of z_order; a window that is not in the list gets no z entry.
  auto z = std::find(s.z_order.begin(), s.z_order.end(), w.handle);
  if (z != s.z_order.end()) line += " z " + std::to_string(z - s.z_order.begin() + 1);
  if (w.owner) line += " owner " + std::to_string(w.owner);
  if (w.is_child()) line += " id " + std::to_string(w.control_id);
  if (w.user_data) line += " user " + Hex(static_cast<uint64_t>(w.user_data), 1);
  *out += line + "\n";
  if (!RectIsEmpty(w.update)) *out += pad + "  update " + RectText(w.update) + (w.erase ? " erase\n" : "\n");
  for (int32_t bar : {kVerticalBar, kHorizontalBar}) {
    const detail::ScrollBarState& b = w.bars[bar];
    // Skips a bar that is hidden with range and position all zero. A hidden bar with a range is
    // still written, marked hidden.
    if (!b.shown && b.min == 0 && b.max == 0 && b.pos == 0) continue;
    *out += pad + (bar == kVerticalBar ? "  vscroll " : "  hscroll ") + std::to_string(b.min) + ".." +
            std::to_string(b.max) + " pos " + std::to_string(b.pos) + (b.shown ? " shown\n" : " hidden\n");
  }
  // Timer keys pair a window with a timer id, so the whole table is scanned for this window's
  // entries.
  for (auto& [key, timer] : s.timers) {
    if (key.first != w.handle) continue;
    *out += pad + "  timer " + std::to_string(key.second) + " every " + std::to_string(timer.period) + " ms\n";
  }
  if (w.menu) WriteMenu(s, w.menu, indent + 2, 0, out);
  // Children are found by their parent handle in the full window table. Owned windows that are not
  // children stay at the top level, where the owner entry links them.
  for (auto& [handle, child] : s.windows) {
    if (child.is_child() && child.parent == w.handle) WriteWindow(s, child, indent + 2, out);
  }
}

}  // namespace

namespace detail {

// For callers that already hold the lock, such as TrackPopupMenu; DescribeMenu would lock the same
// mutex again.
void WriteMenuText(State& s, MenuHandle menu, int32_t indent, std::string* out) {
  WriteMenu(s, menu, indent, 0, out);
}

}  // namespace detail

std::string DescribeWindowTree() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  std::string out;
  for (auto& [handle, w] : s.windows) {
    // Starts from windows that are not children, since WriteWindow reaches the children itself and
    // they would otherwise appear twice.
    if (!w.is_child()) WriteWindow(s, w, 0, &out);
  }
  return out;
}

// Accepts a child or control as well, written from indent 0. An unknown handle gives an empty
// string.
std::string DescribeWindow(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  std::string out;
  if (WindowRec* w = detail::FindWindowRec(s, window)) WriteWindow(s, *w, 0, &out);
  return out;
}

std::string DescribeMenu(MenuHandle menu) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  std::string out;
  WriteMenu(s, menu, 0, 0, &out);
  return out;
}

Surface CaptureSurface(WindowHandle window) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  Surface out;
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return out;
  Point origin;
  Rect visible;
  WindowRec* top = detail::SurfaceOwner(s, *w, &origin, &visible);
  if (!top) return out;
  // Clips to the surface so that the row copies below stay inside it. A visible part of {10, 20,
  // 200, 120} on a surface of 150 by 100 becomes {10, 20, 150, 100}, a capture of 140 by 80. With
  // nothing in common the result is 0 by 0.
  visible = IntersectRects(visible, Rect{0, 0, top->surface_width, top->surface_height});
  out.width = RectWidth(visible);
  out.height = RectHeight(visible);
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    auto row = top->surface.begin() + static_cast<std::ptrdiff_t>(y) * top->surface_width;
    out.pixels.insert(out.pixels.end(), row + visible.left, row + visible.right);
  }
  return out;
}

std::optional<Rgb> PixelAt(WindowHandle window, Point client) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mu);
  WindowRec* w = detail::FindWindowRec(s, window);
  if (!w) return std::nullopt;
  Point origin;
  Rect visible;
  WindowRec* top = detail::SurfaceOwner(s, *w, &origin, &visible);
  // Shifts the client point into surface coordinates, the ones visible uses: client (3, 2) with
  // origin (10, 20) is (13, 22).
  Point at{origin.x + client.x, origin.y + client.y};
  // The null test on top comes before its sizes are read. A point in a clipped part of the window
  // gives no value, not the pixel of whatever lies there.
  if (!top || !RectContains(visible, at) || at.x >= top->surface_width || at.y >= top->surface_height) {
    return std::nullopt;
  }
  return top->surface[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(top->surface_width) +
                      static_cast<std::size_t>(at.x)];
}

}  // namespace host
