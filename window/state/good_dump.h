// The framework's state dumps for the debug log: GoodDump (everything:
// files, processes, windows, menus, delays, listeners) and FmDumpOps (one
// window or widget with its children). They read the structures without
// their locks and cost only the text building while the log is closed.
#pragma once

#include <cstdint>

#include "runtime/objects/object.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// What GoodDump shows of the layers that keep it: the renderer's text state,
// the window of the last click, the clip and drag text, the search-path
// list. Until they install theirs the numbers read 0 and the texts are empty.
struct RendererTextState {
  int32_t font = 0;
  int32_t font_table = 0;
  int32_t underscore = 0;
  int32_t text_background = 0;
  int32_t row = 0;
  int32_t column = 0;
};
struct DumpSources {
  RendererTextState (*renderer_state)() = nullptr;
  int32_t (*click_window)() = nullptr;
  Ref<Str> (*clip_drag_text)() = nullptr;
  Ref<Str> (*search_paths)() = nullptr;
};
// A null member puts the stand-in back.
void InstallDumpSources(const DumpSources& sources);

// Logs the whole state, from "***** GoodStuff: [0]" to the fake ' GSD' event
// that lets the automatic event handlers add theirs, between two lines of one
// blank.
void GoodDump();

// Logs the window or widget ("---> " + its path, header word 1, address and
// words) and its children one level down ("  => "). Nothing for null or a
// record whose kind word is 0. Then, for a window whose document word holds
// a data record, " $ " + that record's words from its header on (at most 10
// at level 0); and above level 3, for a document content, its drawn pixel
// buffer (PixDump of its drawn height in rows of its drawn width in bytes,
// with the level as the flags).
void FmDumpOps(const ObjectHeader* record, int32_t level);

}  // namespace mox
