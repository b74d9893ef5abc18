/*
 * Drives the open and save file dialogs through a handler that answers each request with a null
 * name, then checks what was asked for. The fixture installs the handler before each test; the
 * handler copies the request into the shared record asked, which the test clears before a call and
 * compares after it. The open dialog picks its filter by a four-character kind, the save dialog by
 * the extension of the default name.
 */
#include "window/widgets/file_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/files/file_dialog_hook.h"
#include "runtime/objects/int32.h"
#include "runtime/platform/gui_state.h"
#include "tests/runtime/string_test_support.h"

namespace mox {
namespace {

using testing::S;

// What the dialog was asked; every dialog is cancelled.
struct Asked {
  std::string title, filter, ext, name;
  bool save = false;
};
Asked asked;
std::string Of(const Str* s) { return testing::Text(s); }
// The texts are copied into strings so that they can be compared after the call. The null result
// is what both dialogs pass on to their callers.
Ref<Str> Cancel(const FileDialogRequest& r) {
  asked = {Of(r.title), Of(r.filter), Of(r.default_ext), Of(r.default_name), r.save};
  return nullptr;
}

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override { SetFileDialogHandler(&Cancel); }
  void TearDown() override {
    SetFileDialogHandler(nullptr);
    ResetGuiState();
  }
};

TEST_F(FileDialogs, TheOpenDialogsFilterFollowsTheKind) {
  struct Case {
    int32_t kind;
    const char* filter;
    const char* ext;
  };
  const Case cases[] = {
      {FourCC(".bml"), "Binary Mox Library:\t*.bml\t", "bml"},
      {FourCC(".mox"), "Mox Grammar:\t*.mox;*.txt\t", "mox"},
      {FourCC(".v2 "), "Vell/2:\t*.v2;*.txt\t", "v2"},
      {FourCC(".v2x"), "Vell/2:\t*.v2;*.txt\t", "v2"},  // any fourth character
      {FourCC(".v2\x01"), "Vell/2:\t*.v2;*.txt\t", "v2"},
      {FourCC("TEXT"), "Text files:\t*.txt\t", "txt"},
      {FourCC(".txt"), "Text files:\t*.txt\t", "txt"},
      {FourCC("Data"), "Data:\t*.lxd\t", "lxd"},
      {FourCC(".lxd"), "Data:\t*.lxd\t", "lxd"},
      {FourCC(".MOX"), "", ""},  // kinds are exact codes
      {FourCC("????"), "", ""},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a call that never reached the handler fails on the title instead
    // of passing with the last case's texts.
    asked = {};
    // Zeroed so that the 2 read afterwards can only come from this call.
    Gui().dialog_mouse_guard.store(0);
    EXPECT_EQ(FileDialog(S("Input file.."), nullptr, c.kind), nullptr);
    EXPECT_EQ(asked.title, "Input file..");
    EXPECT_EQ(asked.filter, c.filter) << c.filter;
    EXPECT_EQ(asked.ext, c.ext) << c.filter;
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(Gui().dialog_mouse_guard.load(), 2);
  }
}

// The extension is matched without regard to case but handed on as written: "out.TXT" gets the
// text filter and the extension "TXT". Only a three-letter extension is handed on, and it may
// still have no filter, as "a.b.mox" shows.
TEST_F(FileDialogs, TheSaveDialogsFilterFollowsTheDefaultNamesExtension) {
  struct Case {
    const char* name;
    const char* filter;
    const char* ext;
  };
  const Case cases[] = {
      {"MOXout.txt", "Text files:\t*.txt\t", "txt"},
      {"out.TXT", "Text files:\t*.txt\t", "TXT"},
      {"table.lxd", "Lumbrix Data:\t*.lxd\t", "lxd"},
      {"MOXout.v2", "", ""},        // two letters: no default extension
      {"a.b.mox", "", "mox"},       // the text after the last dot
      {"notes.text", "", ""},       // four letters: neither
      {"plain", "", ""},
  };
  for (const Case& c : cases) {
    asked = {};
    EXPECT_EQ(SaveFileDialog(S("Output file..."), nullptr, S(c.name)), nullptr);
    EXPECT_EQ(asked.name, c.name);
    EXPECT_EQ(asked.filter, c.filter) << c.name;
    EXPECT_EQ(asked.ext, c.ext) << c.name;
    EXPECT_TRUE(asked.save);
  }
}

}  // namespace
}  // namespace mox
