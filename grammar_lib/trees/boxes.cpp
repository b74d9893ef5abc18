// The one-word boxes through which generated code passes values by reference.
#include "grammar_lib/trees/boxes.h"

#include <utility>

namespace mox {

const ClassBlock kBoolBoxBlock{&kRootClassBlock};
const ClassBlock kIntBoxBlock{&kRootClassBlock};
const ClassBlock kTreeBoxBlock{&kRootClassBlock};

namespace {

ClassRegistration<__bool__> RegBoolBox;
ClassRegistration<__int__> RegIntBox;
ClassRegistration<__tree__> RegTreeBox;

// A negative word count makes the record permanent and zeroes nothing.
void MakeStackRecord(BaseObject* box, int32_t code) { InitObjHeader(box, -3, -code); }

}  // namespace

__bool__::__bool__() { BecomeClass(3, kBoolBoxCode, &kBoolBoxBlock); }
// The plain constructor runs first to set the class; the header is then rewritten as permanent, so
// the order matters. value keeps its 0.
__bool__::__bool__(StackRecord) : __bool__() { MakeStackRecord(this, kBoolBoxCode); }

__int__::__int__() { BecomeClass(3, kIntBoxCode, &kIntBoxBlock); }
__int__::__int__(StackRecord) : __int__() { MakeStackRecord(this, kIntBoxCode); }

__tree__::__tree__() { BecomeClass(3, kTreeBoxCode, &kTreeBoxBlock); }
__tree__::__tree__(StackRecord) : __tree__() { MakeStackRecord(this, kTreeBoxCode); }
// The pointer is cleared before the release, so the box no longer points at a tree that may be
// going away.
__tree__::~__tree__() { ReleaseObj(std::exchange(value, nullptr), kNoLocation); }

void PutBox(__bool__* box, bool v) {
  if (!IsNullRef(box)) box->value = v ? 1 : 0;
}

void PutBox(__int__* box, int32_t v) {
  if (!IsNullRef(box)) box->value = v;
}

void PutBox(__tree__* box, Ref<trees> t) {
  // The tree reference was passed by value, so without a box it is dropped on return.
  if (IsNullRef(box)) return;
  // The new tree is in place before the old one is released. A null t simply empties the box.
  ReleaseObj(std::exchange(box->value, t.Leak()), kNoLocation);
}

}  // namespace mox
