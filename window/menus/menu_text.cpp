// Native menus built from menu text, and the shortcut table that the key
// handling reads. GUI thread only.
#include <algorithm>
#include <array>
#include <cctype>
#include <atomic>
#include <string>
#include <vector>

#include "host/display/display_windows.h"
#include "host/display/menus.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/format/log_line.h"
#include "runtime/processes/process_list.h"
#include "runtime/text/str_codes.h"
#include "runtime/platform/window_list.h"
#include "window/menus/menus.h"
#include "window/widgets/widget_classes.h"
#include "window/windows/window_handlers.h"

namespace mox {
namespace {
// Turns menu text into native popups in one pass over its lines. Add_MenuStuff splits the text,
// unpacks the position word and feeds each line to a Builder, which remembers the open popup and
// where the next item goes. A new popup also gets a widget at the head of the window's list, where
// Check_Menu can find it by id. Items with a shortcut fill key_accel on the way, and a popup
// titled Edit is remembered in edit_menu; KeyAccel and EditMenuHandle read these back.
constexpr int32_t kThisModule = kModWindows;

constexpr int32_t kQuietMenuFlag = 1 << 27;  // window flag: no " Add_Menu " line
constexpr int32_t kLogTextChars = 44;

// Indexed by the character as written, so "^q" and "^Q" fill different slots. A later item with
// the same character takes the slot over.
std::array<std::atomic<int32_t>, 256> key_accel{};
std::atomic<NativeHandle> edit_menu{0};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t at = 0;
  // Empty lines are kept because they close popups: "a\n\nb" gives "a", "" and "b".
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
  lines.push_back(text.substr(at));
  return lines;
}

bool SameNoCase(const std::string& a, const char* b) {
  std::string lower(a);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == b;
}

int32_t CodeOf(const std::string& text) { return TextToCode(text.c_str()); }

host::MenuItem Item(const std::string& text, int32_t id, bool grayed) {
  host::MenuItem item = host::StringItem(text, id);
  item.grayed = grayed;
  item.disabled = grayed;
  return item;
}

// The menu widget of a new popup, in front of the window's widgets.
void AddMenuWidget(WindInfo* window, const std::string& title, NativeHandle popup) {
  MenuW* w = NewClassObj<MenuW>();
  // Without a widget the popup is still built and shown, but Check_Menu cannot find it.
  if (w == nullptr) return;
  w->kind = FourCC("Menu");
  w->id = CodeOf(title);
  // The widget's field takes over the string's reference, so it is not released here.
  w->text = MakeStr(title.c_str(), static_cast<int32_t>(title.size()), 0).Leak();
  w->window = window;
  w->handle = popup;
  w->next_sibling = window->first_child;
  window->first_child = w;
}

void RedrawMenuBars() {
  for (WindInfo* w = NextWindow(nullptr); w != nullptr; w = NextWindow(w)) {
    if (w->handle != 0 && (w->flags & kWinVisible) != 0) host::RedrawMenuBar(w->handle);
  }
}

void LogAddMenu(const WindInfo* window, int32_t shortcut, int32_t position, int32_t hash_at, int32_t code,
                int32_t lines, const std::string& text, const ProcessRec* sender) {
  char key[2] = {static_cast<char>(shortcut), 0};
  LogLine(" Add_Menu ")
      .Int(window->kind)
      .Text(" ")
      .Text(key)
      .Text(" ")
      .Int(position)
      .Text(" ")
      .Int(hash_at)
      .Text(" ")
      .Int(code)
      .Text(" ")
      .Int(lines)
      .Text(" '")
      .Text(text.substr(0, kLogTextChars).c_str())
      .Text("' ")
      .Int(ProcessCode(sender))
      .Write();
}

// The state of one pass over the lines.
struct Builder {
  NativeHandle bar;
  NativeHandle popup;  // the open popup, 0 for none
  bool titled = false;
  std::string title;
  // The caller's code and shortcut serve the first item at most; AddItem resets both after each
  // item.
  int32_t code;
  int32_t shortcut;
  int32_t position;
  ProcessRec* sender;

  void ClosePopup() {
    // A popup handed in by the caller has titled false, so it is let go without being appended to
    // the bar.
    if (popup != 0 && titled) host::AppendMenuItem(bar, host::SubmenuItem(title, popup));
    popup = 0;
    titled = false;
    title.clear();
  }

  void Delete(const std::string& line) {
    int32_t count = line == "\t\t" ? host::MenuItemCount(popup) - position + 1 : 1;
    for (int32_t k = 0; k < count; ++k) host::RemoveMenuItem(popup, std::max(position, 0));
  }

  void AddItem(const std::string& line) {
    size_t tab = line.find('\t');
    std::string text = line;
    // "eXit\tQuit ^Q" gives the code 'eXit' and the text "Quit ^Q". With nothing after the TAB,
    // the part before it is both code and text.
    if (tab != std::string::npos) {
      std::string before = line.substr(0, tab);
      std::string after = line.substr(tab + 1);
      code = CodeOf(before);
      text = after.empty() ? before : after;
    }
    // A code already set, by the TAB form or by the caller for the first item, is kept. Otherwise
    // "Copy ^C" gets the code 'Copy'.
    if (code <= kBlankId) code = CodeOf(text);
    bool grayed = false;
    size_t n = text.size();
    // "Undo `Z" becomes a grayed "Undo ^Z" with the shortcut 'Z'. The plain "^" form needs a
    // character before it, so an item that is just "^X" stays ordinary text.
    if (n >= 2 && text[n - 2] == '`') {
      shortcut = static_cast<unsigned char>(text[n - 1]);
      text[n - 2] = '^';
      grayed = true;
    } else if (n >= 3 && text[n - 2] == '^') {
      shortcut = static_cast<unsigned char>(text[n - 1]);
    }
    int32_t id = MenuCmdID(code, sender);
    // A position past the end switches to appending for the rest of the pass. With three items and
    // position 3, the first line replaces item 3, the position becomes 4, and the next line is
    // appended.
    if (host::MenuItemCount(popup) < position) position = -1;
    // Position 0 changes the popup's title in the bar, not an item. The position then moves to 1,
    // so the following lines replace the items from the first on.
    if (position == 0) {
      int32_t at = host::SubmenuPosition(bar, popup);
      host::MenuItem renamed = host::SubmenuItem(text, popup);
      renamed.grayed = grayed;
      renamed.disabled = grayed;
      if (at >= 0) host::ModifyMenuItem(bar, at, renamed);
      RedrawMenuBars();
    } else if (position > 0) {
      host::ModifyMenuItem(popup, position - 1, Item(text, id, grayed));
    } else {
      host::AppendMenuItem(popup, Item(text, id, grayed));
    }
    // A blank means no shortcut and fails this test. Ctrl+Z is stored as 'UnDo' whatever the
    // item's own code is, so the standard "Undo `Z" line does not register 'Undo' here.
    if (shortcut > ' ' && shortcut <= 126) key_accel[shortcut].store(shortcut == 'Z' ? FourCC("UnDo") : code);
    shortcut = ' ';
    code = 0;
    if (position >= 0) ++position;
  }
};

}  // namespace

// The first line goes into the popup open at the "#", and the empty line then closes that popup.
// Lines following the "#" continue in the Edit popup, below its last separator.
const char kStandardMenuBlock[] = "eXit\tQuit ^Q\n\nEdit\nUndo `Z\n-\nCut ^X\nCopy ^C\nPaste ^V\nClear\n-";

int32_t KeyAccel(int32_t ch) { return ch >= 33 && ch <= 126 ? key_accel[ch].load() : 0; }

NativeHandle EditMenuHandle() { return edit_menu.load(); }

void ResetMenuText() {
  for (auto& entry : key_accel) entry.store(0);
  edit_menu.store(0);
}

void Add_MenuStuff(WindInfo* window, NativeHandle bar, NativeHandle popup, int32_t item_code, Ref<Str> text,
                   int32_t position, ProcessRec* sender) {
  Checkpoints cp("Add_MenuStuff", MOX_HERE);
  if (IsNullRef(window)) return;
  std::string menu_text = text ? std::string(text->Chars(), text->Length()) : std::string();
  text.Reset(MOX_HERE);
  std::vector<std::string> lines = SplitLines(menu_text);
  // 0x51FFFF gives the shortcut 'Q' and the position -1. A plain -1 lies outside the range, so it
  // appends with no shortcut.
  int32_t shortcut = position > 0x200000 && position < 0x7F0000 ? (position >> 16) & 0xFF : ' ';
  int32_t at = static_cast<int16_t>(position & 0xFFFF);
  size_t hash = menu_text.find('#');
  int32_t hash_at = hash == std::string::npos ? -1 : static_cast<int32_t>(hash);
  if (DebugLogOpen() && (GetSysState() & 0x1F) != 0 && (window->flags & kQuietMenuFlag) == 0) {
    LogAddMenu(window, shortcut, at, hash_at, item_code, static_cast<int32_t>(lines.size()), menu_text, sender);
  }
  // The block is put in just when appending, and for the first "#" alone. The log line above is
  // written before this, so it shows the text and line count as they were sent.
  if (at < 0 && hash_at > 0) {
    menu_text.replace(hash, 1, kStandardMenuBlock);
    lines = SplitLines(menu_text);
  }
  cp.At(MOX_HERE);
  Builder b{bar, popup, false, {}, item_code, shortcut, at, sender};
  // One step past the last line supplies an empty line, so a popup still open at the end is closed
  // like the others.
  for (size_t j = 0; j <= lines.size(); ++j) {
    const std::string line = j < lines.size() ? lines[j] : std::string();
    if (line.empty()) {
      b.ClosePopup();
    } else if (line == "-") {
      // When items are being replaced, a "-" is skipped and does not use up a position. Without an
      // open popup it is dropped too, so it cannot become a title.
      if (b.popup != 0 && b.position < 0) host::AppendMenuItem(b.popup, host::SeparatorItem());
    } else if (b.popup == 0) {
      NativeHandle made = host::CreatePopupMenu();
      // The rest of the text is dropped, but popups closed earlier in the pass stay in the bar.
      if (made == 0) return;
      AddMenuWidget(window, line, made);
      if (SameNoCase(line, "edit")) edit_menu.store(made);
      b.popup = made;
      b.titled = true;
      b.title = line;
      // The caller's code is meant for a popup that was already open, so it must not reach the
      // first item under a new title.
      b.code = 0;
    } else if (line[0] == '\t') {
      b.Delete(line);
    } else {
      b.AddItem(line);
    }
  }
}

}  // namespace mox
