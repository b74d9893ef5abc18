// Boxed values: class objects of three data words whose word 2 holds a flag.
#include "window/events/boxed_values.h"

#include <utility>

#include "runtime/objects/ref.h"

namespace mox {
namespace {
// Registers four box classes, and each constructor stamps its object with its size, code and class
// block. Only the string and array boxes have something to release.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<BoolObj> RegBoolObj;
ClassRegistration<IntObj> RegIntObj;
ClassRegistration<StrObj> RegStrObj;
ClassRegistration<AryObj> RegAryObj;

}  // namespace

// Constant initialisation makes the blocks ready before any dynamic initialiser runs, including
// the registrations above.
constinit const ClassBlock kBoolObjBlock{&kRootClassBlock};
constinit const ClassBlock kIntObjBlock{&kRootClassBlock};
constinit const ClassBlock kStrObjBlock{&kRootClassBlock};
constinit const ClassBlock kAryObjBlock{&kRootClassBlock};

BoolObj::BoolObj() { BecomeClass(kBoxWords, kBoolObjCode, &kBoolObjBlock); }

IntObj::IntObj() { BecomeClass(kBoxWords, kIntObjCode, &kIntObjBlock); }

StrObj::StrObj() { BecomeClass(kBoxWords, kStrObjCode, &kStrObjBlock); }
// The field is emptied before the release, so it never holds a pointer already given up.
StrObj::~StrObj() { Ref<Str>::Adopt(std::exchange(value, nullptr)).Reset(MOX_HERE); }

AryObj::AryObj() { BecomeClass(kBoxWords, kAryObjCode, &kAryObjBlock); }
AryObj::~AryObj() { ReleaseObj(std::exchange(value, nullptr), MOX_HERE); }

}  // namespace mox
