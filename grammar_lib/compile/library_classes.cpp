// The library's framework classes besides the tree node and the boxes.
#include "grammar_lib/compile/library_classes.h"

#include <utility>

#include "grammar_lib/compile/abort_guard.h"

namespace mox {

// The framework classes get their class blocks, registrations and base behaviour here; the base
// operations mostly do nothing until a derived class overrides them. Constructors run base first,
// so an _AbortFromThar_ is marked as _AbortFromHere_ and then remarked with its own code and
// block.
const ClassBlock kAbortFromHereBlock{&kRootClassBlock};
const ClassBlock kMoxgemBlock{&kRootClassBlock};
const ClassBlock kGetokenBlock{&kRootClassBlock};
const ClassBlock kRestartingBlock{&kRootClassBlock};
const ClassBlock kAltImpExpBlock{&kRootClassBlock};
const ClassBlock kAbortFromTharBlock{&kAbortFromHereBlock};

_AbortFromHere_* MemFailObject = nullptr;
int32_t RestartPending = 0;

namespace {

ClassRegistration<_AbortFromHere_> RegAbortFromHere;
ClassRegistration<__Moxgem__> RegMoxgem;
ClassRegistration<__Getoken__> RegGetoken;
ClassRegistration<_Restarting_> RegRestarting;
ClassRegistration<_AltImpExp_> RegAltImpExp;
ClassRegistration<_AbortFromThar_> RegAbortFromThar;

}  // namespace

_AbortFromHere_::_AbortFromHere_() { BecomeClass(2, kAbortFromHereCode, &kAbortFromHereBlock); }
void _AbortFromHere_::Deliver() {}

_AbortFromThar_::_AbortFromThar_() { BecomeClass(2, kAbortFromTharCode, &kAbortFromTharBlock); }
// Code holding only an _AbortFromHere_ pointer, such as MemFailObject, reaches MemoryFailed
// through this override.
void _AbortFromThar_::Deliver() { MemoryFailed(); }

__Moxgem__::__Moxgem__() { BecomeClass(2, kMoxgemCode, &kMoxgemBlock); }
int32_t __Moxgem__::MOXmain() { return 0; }

__Getoken__::__Getoken__() { BecomeClass(2, kGetokenCode, &kGetokenBlock); }
int32_t __Getoken__::InitScan() { return 0; }
void __Getoken__::ReInit() {}
void __Getoken__::GoGetIt() {}

_Restarting_::_Restarting_() { BecomeClass(3, kRestartingCode, &kRestartingBlock); }
_Restarting_::~_Restarting_() { ReleaseObj(std::exchange(reason, nullptr), kNoLocation); }

_AltImpExp_::_AltImpExp_() { BecomeClass(2, kAltImpExpCode, &kAltImpExpBlock); }
int32_t _AltImpExp_::Capabilities() { return 0; }
// The tree arrives by value, so its reference is dropped on return even though nothing is
// exported.
int32_t _AltImpExp_::TextExport(int32_t, Ref<trees>) { return 0; }
int32_t _AltImpExp_::TextImport(int32_t, __tree__*) { return 0; }
int32_t _AltImpExp_::BinImport(int32_t, int32_t, __tree__*) { return 0; }
int32_t _AltImpExp_::BinExport(int32_t, int32_t, int32_t, Ref<trees>) { return 0; }
int32_t _AltImpExp_::Spare7(Ref<trees>) { return 0; }
int32_t _AltImpExp_::Spare8(Ref<trees>) { return 0; }
int32_t _AltImpExp_::Spare9(Ref<trees>) { return 0; }

void ThrowRestarting(int32_t reason) {
  auto* restart = NewClassObj<_Restarting_>();
  // Leak passes the string's reference to the raw field, and the destructor releases it. Reason
  // 127 becomes the text "127".
  restart->reason = IntToStr(0, reason).Leak();
  RestartPending = 1;
  throw restart;
}

}  // namespace mox
