// The framework's interface classes through which other parts plug into the window manager.
#include "window/windows/framework_classes.h"

#include <utility>

#include "runtime/objects/int32.h"

namespace mox {
namespace {
// Gives the plug-in classes their class identity and their default behaviour. Each constructor
// passes its word count, code and class block to BecomeClass, and the blocks link to their
// parent's block just as the C++ classes derive. The defaults do nothing or give a neutral answer,
// so a subclass overrides just what it needs; those handed a text still release it.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<DirInfo> RegDirInfo;
ClassRegistration<InfoFile> RegInfoFile;
ClassRegistration<WindowOps> RegWindowOps;
ClassRegistration<ClipDragUndoStuff> RegClipDragUndoStuff;
ClassRegistration<SynchroCaller> RegSynchroCaller;
ClassRegistration<StatusCallBack> RegStatusCallBack;
ClassRegistration<PopUpDefn> RegPopUpDefn;
ClassRegistration<Hand4Array> RegHand4Array;

}  // namespace

constinit const ClassBlock kDirInfoBlock{&kRootClassBlock};
// The one block here whose parent is not the root, matching InfoFile's base class DirInfo.
constinit const ClassBlock kInfoFileBlock{&kDirInfoBlock};
constinit const ClassBlock kWindowOpsBlock{&kRootClassBlock};
constinit const ClassBlock kClipDragUndoStuffBlock{&kRootClassBlock};
constinit const ClassBlock kSynchroCallerBlock{&kRootClassBlock};
constinit const ClassBlock kStatusCallBackBlock{&kRootClassBlock};
constinit const ClassBlock kPopUpDefnBlock{&kRootClassBlock};
constinit const ClassBlock kHand4ArrayBlock{&kRootClassBlock};

DirInfo::DirInfo() { BecomeClass(kDirInfoWords, kDirInfoCode, &kDirInfoBlock); }

// DirInfo's constructor has already run with its 10 words; this call states the full 21: 2 base
// words, 8 of DirInfo and 11 more.
InfoFile::InfoFile() { BecomeClass(kInfoFileWords, kInfoFileCode, &kInfoFileBlock); }

WindowOps::WindowOps() { BecomeClass(kWindowOpsWords, kWindowOpsCode, &kWindowOpsBlock); }
int32_t WindowOps::OpsCode() { return FourCC("nOps"); }
void WindowOps::FirstOp(int32_t, WindInfo*, ObjectHeader*, int32_t, int32_t*) {}
// `out` stays untouched, so a caller such as WinCallTest reads back the 0 it started with.
void WindowOps::SecondOp(int32_t, WindInfo*, ObjectHeader*, int32_t, int32_t*) {}

ClipDragUndoStuff::ClipDragUndoStuff() {
  BecomeClass(kClipDragUndoStuffWords, kClipDragUndoStuffCode, &kClipDragUndoStuffBlock);
}
void ClipDragUndoStuff::Op4(int32_t, int32_t, int32_t, int32_t) {}
void ClipDragUndoStuff::Op0() {}

SynchroCaller::SynchroCaller() { BecomeClass(kSynchroCallerWords, kSynchroCallerCode, &kSynchroCallerBlock); }
void SynchroCaller::SyncEnter(int32_t) {}
void SynchroCaller::SyncLeave() {}

StatusCallBack::StatusCallBack() { BecomeClass(kStatusCallBackWords, kStatusCallBackCode, &kStatusCallBackBlock); }
// Each field is emptied as its reference is adopted, so a text is released once, and a `text`
// already cleared by ShutDownStat is simply null here.
StatusCallBack::~StatusCallBack() {
  Ref<Str>::Adopt(std::exchange(text, nullptr)).Reset(MOX_HERE);
  Ref<Str>::Adopt(std::exchange(title, nullptr)).Reset(MOX_HERE);
}
// The reference belongs to this call, so it is dropped rather than stored in `text`.
int32_t StatusCallBack::ShowStat(Ref<Str> shown, int32_t) {
  shown.Reset(MOX_HERE);
  return 0;
}
WindInfo* StatusCallBack::StatWindow() { return nullptr; }
void StatusCallBack::SetStatTitle(Ref<Str> new_title) { new_title.Reset(MOX_HERE); }
// Only the text goes; the title is held until destruction.
void StatusCallBack::ShutDownStat() { Ref<Str>::Adopt(std::exchange(text, nullptr)).Reset(MOX_HERE); }

PopUpDefn::PopUpDefn() { BecomeClass(kPopUpDefnWords, kPopUpDefnCode, &kPopUpDefnBlock); }
int32_t PopUpDefn::PopUpInit(int32_t value, int32_t, int32_t) {
  word3 = value;
  word2 = 0;
  return 0;
}
void PopUpDefn::Op3(int32_t, int32_t, int32_t) {}

Hand4Array::Hand4Array() { BecomeClass(kHand4ArrayWords, kHand4ArrayCode, &kHand4ArrayBlock); }

}  // namespace mox
