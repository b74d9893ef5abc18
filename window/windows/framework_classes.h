// The framework's interface classes through which other parts of the program
// plug into the window manager, with their default operations, and two file
// information records. Each follows the class template of
// runtime/objects/class_registry.h; operations come after the two base slots in the
// order declared. The listener classes are in window/events/listeners.h, the boxed
// values in window/events/boxed_values.h.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/object.h"
#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kDirInfoCode = 10;
constexpr int32_t kInfoFileCode = 11;
constexpr int32_t kWindowOpsCode = 12;
constexpr int32_t kClipDragUndoStuffCode = 28;
constexpr int32_t kSynchroCallerCode = 31;
constexpr int32_t kStatusCallBackCode = 32;
constexpr int32_t kPopUpDefnCode = 41;
constexpr int32_t kHand4ArrayCode = 43;

constexpr int32_t kDirInfoWords = 10;
constexpr int32_t kInfoFileWords = 21;
constexpr int32_t kWindowOpsWords = 2;
constexpr int32_t kClipDragUndoStuffWords = 2;
constexpr int32_t kSynchroCallerWords = 2;
constexpr int32_t kStatusCallBackWords = 5;
constexpr int32_t kPopUpDefnWords = 4;
constexpr int32_t kHand4ArrayWords = 5;

extern const ClassBlock kDirInfoBlock;
extern const ClassBlock kInfoFileBlock;
extern const ClassBlock kWindowOpsBlock;
extern const ClassBlock kClipDragUndoStuffBlock;
extern const ClassBlock kSynchroCallerBlock;
extern const ClassBlock kStatusCallBackBlock;
extern const ClassBlock kPopUpDefnBlock;
extern const ClassBlock kHand4ArrayBlock;

// A file-information record; nothing in the window manager reads its words.
class DirInfo : public BaseObject {
 public:
  DirInfo();
  int32_t words[8] = {};  // 2..9
};

class InfoFile : public DirInfo {
 public:
  InfoFile();
  int32_t more[11] = {};  // 10..20
};

// The call-back object of a document window (its record's last data word).
// The window manager forwards numbered operations to it: the first operation
// takes operation 3, the second every operation number 0 and above; x is
// the operation's object (a content widget, an event) or a small value.
class WindowOps : public BaseObject {
 public:
  WindowOps();
  virtual int32_t OpsCode();  // slot 2: 'nOps'
  virtual void FirstOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out);   // slot 3: nothing
  virtual void SecondOp(int32_t op, WindInfo* window, ObjectHeader* x, int32_t y, int32_t* out);  // slot 4: nothing
};

class ClipDragUndoStuff : public BaseObject {
 public:
  ClipDragUndoStuff();
  virtual void Op4(int32_t, int32_t, int32_t, int32_t);  // slot 2: nothing
  virtual void Op0();                                    // slot 3: nothing
};

// A synchronised call-back: entered and left around the call.
class SynchroCaller : public BaseObject {
 public:
  SynchroCaller();
  virtual void SyncEnter(int32_t marker);  // slot 2: nothing
  virtual void SyncLeave();                // slot 3: nothing
};

// A status display.
class StatusCallBack : public BaseObject {
 public:
  StatusCallBack();
  ~StatusCallBack() override;  // releases the text and the title

  // Slot 2: shows the text (consumed) with a progress of n; answers 0.
  virtual int32_t ShowStat(Ref<Str> text, int32_t n);
  // Slot 3: the status window, null when there is none.
  virtual WindInfo* StatWindow();
  // Slot 4: the title (consumed).
  virtual void SetStatTitle(Ref<Str> title);
  // Slot 5: releases the current text and clears it.
  virtual void ShutDownStat();

  int32_t max_progress = 0;  // 2: the maximum of the current progress
  Str* text = nullptr;       // 3: owned; the current text
  Str* title = nullptr;      // 4: owned
};

class PopUpDefn : public BaseObject {
 public:
  PopUpDefn();
  // Slot 2: word 3 = value, word 2 = 0; answers 0.
  virtual int32_t PopUpInit(int32_t value, int32_t, int32_t);
  virtual void Op3(int32_t, int32_t, int32_t);  // slot 3: nothing

  int32_t word2 = 0;  // 2
  int32_t word3 = 0;  // 3
};

class Hand4Array : public BaseObject {
 public:
  Hand4Array();
  int32_t words[3] = {};  // 2..4
};

}  // namespace mox
