// The widget classes built on Widgit (runtime/platform/window_records.h) and the system stub class.
#include "window/widgets/widget_classes.h"

#include <utility>

#include "runtime/objects/ref.h"

namespace mox {
namespace {
// Gives each widget class its place in the inheritance chain, its registration and the release of
// what it owns. A constructor stamps its own word count, code and block over those set by its
// base, so an object ends up marked as its most derived class. The blocks link class to base,
// which lets IsA accept a BigTextEd as a FormDoc. Destructors run from the derived class to the
// base.
constexpr int32_t kThisModule = kModWindows;

ClassRegistration<SysK68xs> RegSysK68xs;
ClassRegistration<Dial> RegDial;
ClassRegistration<FormDoc> RegFormDoc;
ClassRegistration<BigTextEd> RegBigTextEd;
ClassRegistration<ShoImage> RegShoImage;
ClassRegistration<Texty> RegTexty;
ClassRegistration<MenuW> RegMenuW;
ClassRegistration<IconButn> RegIconButn;
ClassRegistration<EditField> RegEditField;

// The field is nulled before the release, so it does not keep a pointer to a released object. The
// location is passed in to record the caller's line.
template <class T>
void ReleaseField(T*& field, Location location) {
  ReleaseObj(std::exchange(field, nullptr), location);
}

}  // namespace

// Constant-initialised: the chain is there before any constructor runs, in
// whatever order the translation units are initialised.
constinit const ClassBlock kSysK68xsBlock{&kRootClassBlock};
constinit const ClassBlock kDialBlock{&kWidgitBlock};
constinit const ClassBlock kFormDocBlock{&kWidgitBlock};
constinit const ClassBlock kBigTextEdBlock{&kFormDocBlock};
constinit const ClassBlock kShoImageBlock{&kFormDocBlock};
constinit const ClassBlock kTextyBlock{&kWidgitBlock};
constinit const ClassBlock kMenuWBlock{&kTextyBlock};
constinit const ClassBlock kIconButnBlock{&kTextyBlock};
constinit const ClassBlock kEditFieldBlock{&kTextyBlock};

SysK68xs::SysK68xs() { BecomeClass(kSysK68xsWords, kSysK68xsCode, &kSysK68xsBlock); }
int32_t SysK68xs::Stub4(int32_t, int32_t, int32_t, int32_t) { return 0; }

Dial::Dial() { BecomeClass(kDialWords, kDialCode, &kDialBlock); }

FormDoc::FormDoc() { BecomeClass(kFormDocWords, kFormDocCode, &kFormDocBlock); }
// res_file is left alone, because it is not counted.
FormDoc::~FormDoc() {
  ReleaseField(pix_buf, MOX_HERE);
  ReleaseField(hot_list, MOX_HERE);
}

BigTextEd::BigTextEd() { BecomeClass(kBigTextEdWords, kBigTextEdCode, &kBigTextEdBlock); }
// Releases the line array first; ~FormDoc then releases the pixel buffer and the hot list.
BigTextEd::~BigTextEd() { ReleaseField(lines, MOX_HERE); }

ShoImage::ShoImage() { BecomeClass(kShoImageWords, kShoImageCode, &kShoImageBlock); }
ShoImage::~ShoImage() {
  ReleaseField(picture, MOX_HERE);
  ReleaseField(picture2, MOX_HERE);
}

Texty::Texty() { BecomeClass(kTextyWords, kTextyCode, &kTextyBlock); }

MenuW::MenuW() { BecomeClass(kMenuWWords, kMenuWCode, &kMenuWBlock); }
MenuW::~MenuW() { ReleaseField(word19, MOX_HERE); }

IconButn::IconButn() { BecomeClass(kIconButnWords, kIconButnCode, &kIconButnBlock); }

EditField::EditField() { BecomeClass(kEditFieldWords, kEditFieldCode, &kEditFieldBlock); }

}  // namespace mox
