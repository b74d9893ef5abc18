// Menus as the request executor and the window procedure use them.
#include "window/menus/menus.h"

#include <atomic>

#include "runtime/objects/int32.h"

namespace mox {
namespace {

struct CodeTable {
  IntArray header;
  int32_t codes[kMenuCodeSlots];
};
CodeTable table;
std::atomic<int32_t> code_count{0};  // entered on the GUI thread only
std::atomic<WindInfo*> menu_bar{nullptr};

}  // namespace

void InitMenuCommandTable() {
  InitObjHeader(&table.header, -kMenuCodeSlots, kKindWords);
  code_count.store(0);
}

IntArray* MenuCommandTable() { return &table.header; }

int32_t MenuCodeCount() { return code_count.load(); }

int32_t MenuCodeAt(int32_t i) { return i >= 0 && i < code_count.load() ? table.codes[i] : 0; }

int32_t MenuCmdID(int32_t code, ProcessRec*) {
  if (code < kBlankId) return WrapSub(kFirstMenuItemId, code);  // popup line i: 3333 - i
  int32_t n = code_count.load();
  for (int32_t i = n - 1; i >= 0; --i) {
    if (table.codes[i] == code) return kFirstMenuItemId + i;
  }
  if (n == kMenuCodeSlots) return 0;
  table.codes[n] = code;
  code_count.store(n + 1);
  return kFirstMenuItemId + n;
}

WindInfo* MenuBarWindow() { return menu_bar.load(); }

void SetMenuBarWindow(WindInfo* window) { menu_bar.store(window); }

}  // namespace mox
