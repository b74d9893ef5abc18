/*
 * Checks the functions that narrow a widget to a family of kinds, the one that finds the bar for a
 * widget, and the lookup of a window by record or id. A narrowing check takes over the reference
 * it is given and either hands it back or drops it, so the test watches both the pointer and the
 * count. The bar test uses widgets on the stack, the lookup test window records made by its
 * fixture.
 */
#include "window/windows/kind_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/objects/int32.h"
#include "tests/platform/window_test_support.h"

namespace mox {
namespace {

using Check = Ref<Widgit> (*)(Ref<Widgit>);

// Each widget enters a check with two references, one of them the test's. "DocX" through AsDocWin
// comes back with the count still 2; "Butn" gives null and leaves 1, so a refused widget must not
// leak its reference.
TEST(KindChecks, EachCheckKeepsItsKindsAndDropsTheRest) {
  const std::map<std::string, std::pair<Check, std::string>> checks = {
      {"AsDocWin", {&AsDocWin, "DocX Imag TxtD"}},
      {"AsImagWin", {&AsImagWin, "Imag"}},
      {"AsTxtDWgt", {&AsTxtDWgt, "TxtD"}},
      {"AsCtrlWgt", {&AsCtrlWgt, "Butn RadB CkBx TabP Fram Labl Text"}},
      {"AsMenuWgt", {&AsMenuWgt, "Menu"}},
      {"AsBarWgt", {&AsBarWgt, "ScrV ScrH PrgB"}},
  };
  const char* kinds[] = {"DocX", "Imag", "TxtD", "Butn", "RadB", "CkBx", "TabP", "Fram",
                         "Labl", "Text", "Menu", "ScrV", "ScrH", "PrgB", "EdLn", "Wind"};
  for (const auto& [name, check] : checks) {
    for (const char* kind : kinds) {
      Ref<Widgit> w = Ref<Widgit>::Adopt(NewClassObj<Widgit>());
      // FourCC takes an array of five characters, and the loop's pointer has lost that length. The
      // cast holds because each kind listed is four characters and the closing zero.
      w->kind = FourCC(*reinterpret_cast<const char(*)[5]>(kind));
      Widgit* raw = w.get();
      RetainObj(raw);  // the test's own reference
      Ref<Widgit> kept = check.first(std::move(w));
      // The kinds are parted by blanks and have none inside, so a four-character match can only be
      // a whole kind.
      bool expected = check.second.find(kind) != std::string::npos;
      EXPECT_EQ(kept.get() == raw, expected) << name << " " << kind;
      EXPECT_EQ(RefCount(raw), expected ? 2 : 1) << name << " " << kind;
      // Must come before the delete below, or the reference would be released on an object already
      // gone.
      kept.Reset();
      TypedDeleter<Widgit>(raw);
    }
    EXPECT_EQ(check.first(nullptr).get(), nullptr) << name;
  }
}

// A bar is its own answer whatever its parent: "PrgB" in "Wind" gives the widget. "Butn" in "ScrH"
// gives the parent, and "Butn" in "Fram" gives null, since neither is a bar.
TEST(KindChecks, BarWidgetOfTakesTheWidgetOrItsParent) {
  struct Case {
    const char* kind;
    const char* parent;  // "" for none
    int expected;        // 0 null, 1 the widget, 2 its parent
  } cases[] = {
      {"ScrV", "", 1}, {"PrgB", "Wind", 1}, {"Butn", "ScrH", 2}, {"Labl", "PrgB", 2},
      {"Butn", "Fram", 0}, {"Text", "", 0},
  };
  auto code = [](const char* kind) { return FourCC(*reinterpret_cast<const char(*)[5]>(kind)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " in " + c.parent);
    Widgit parent;  // made first, gone last: the widget unlinks from it
    Widgit widget;
    widget.kind = code(c.kind);
    if (*c.parent != 0) {
      parent.kind = code(c.parent);
      widget.parent = &parent;
    }
    Widgit* expected = c.expected == 1 ? &widget : c.expected == 2 ? &parent : nullptr;
    EXPECT_EQ(BarWidgetOf(&widget), expected);
  }
  EXPECT_EQ(BarWidgetOf(nullptr), nullptr);
}

class WindowLookup : public testing::WindowTest {};

TEST_F(WindowLookup, AsWindowFindsLiveFrameworkWindowsByRecordOrId) {
  WindInfo* w = Window(FourCC("Wind"), 21);
  w->id = FourCC("w777");
  WindInfo* menu_bar = Window(FourCC("MBar"), 22);
  WindInfo* unshown = Window(FourCC("Dlog"));  // no native window
  EXPECT_EQ(AsWindow(w), w);
  // Here the id itself stands in the pointer, so the lookup has to recognize it as a code and not
  // read through it.
  EXPECT_EQ(AsWindow2(reinterpret_cast<const ObjectHeader*>(static_cast<uintptr_t>(FourCC("w777")))), w);
  // The menu bar has native window 22 and is still refused, so a native window alone is not
  // enough.
  EXPECT_EQ(AsWindow(menu_bar), nullptr);
  EXPECT_EQ(AsWindow(unshown), nullptr);
  EXPECT_EQ(AsWindow(nullptr), nullptr);
}

}  // namespace
}  // namespace mox
