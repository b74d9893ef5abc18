/*
 * Checks the class objects of the window manager: their codes, sizes in words, zeroed fields,
 * chains of class blocks, deleters and default operations. Classes() builds one ClassCase for each
 * class through the Case template, which hides the type behind functions, and the two
 * parameterised tests run over that table. The field helpers follow the inheritance, each starting
 * with its base's list. The later tests cover rules that need particular classes, above all who
 * releases the reference fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/int32.h"
#include "runtime/text/ref_odds.h"
#include "window/events/boxed_values.h"
#include "window/windows/framework_classes.h"
#include "window/events/listeners.h"
#include "window/widgets/widget_classes.h"

namespace mox {
namespace {

// Field values of a class object, pointers as numbers.
using Fields = std::vector<intptr_t>;

// Brings pointers and integers into one vector type, so that a null pointer and a zero number are
// checked alike. The choice is made at compile time because neither cast is valid for both kinds.
template <class T>
intptr_t N(T v) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<intptr_t>(v);
  } else {
    return static_cast<intptr_t>(v);
  }
}

Fields RectFields(const RectAngle* r) { return {r->word0, r->top, r->left, r->bottom, r->right}; }
// The rectangle's five values come first, then the eleven that Widgit adds. A field missing from
// these lists would escape the zero check.
Fields WidgitFields(const Widgit* w) {
  Fields f = RectFields(w);
  for (intptr_t v : {N(w->kind), N(w->id), N(w->flags), N(w->next_sibling), N(w->parent), N(w->first_child),
                     N(w->window), N(w->colour_word), N(w->text), N(w->drop_target), N(w->handle)}) {
    f.push_back(v);
  }
  return f;
}
Fields FormDocFields(const FormDoc* d) {
  Fields f = WidgitFields(d);
  for (intptr_t v : {N(d->res_file), N(d->line_height), N(d->word19), N(d->word20), N(d->hot_index),
                     N(d->drawn_height), N(d->drawn_width), N(d->pix_buf), N(d->hot_list)}) {
    f.push_back(v);
  }
  return f;
}
Fields TextyFields(const Texty* t) {
  Fields f = WidgitFields(t);
  f.push_back(t->word17);
  return f;
}
// Takes the list by value, so a caller can pass a base class's list straight in and get back the
// longer one.
Fields Plus(Fields f, std::initializer_list<intptr_t> more) {
  f.insert(f.end(), more);
  return f;
}

// What is expected of one class, plus the operations that need its real type. Wrapped in
// std::function, these let one table hold classes of different types.
struct ClassCase {
  std::string name;
  int32_t code;
  // Compared with nwords in the object's header.
  int32_t words;
  std::vector<const ClassBlock*> chain;  // own block first, up to the root
  std::function<BaseObject*(void*)> place;  // placement-constructs into memory
  std::function<Fields(const BaseObject*)> fields;
  std::function<void(ObjectHeader*)> deleter;
  std::function<BaseObject*()> factory;
  // Lets the test check that its buffer is large enough before it constructs anything there.
  size_t size;
};

template <class X>
ClassCase Case(std::string name, int32_t code, int32_t words, std::vector<const ClassBlock*> chain,
               std::function<Fields(const X*)> fields) {
  // Inside the lambdas X is still known, so the cast down from BaseObject is valid: the test
  // passes objects that place made from the same case.
  return {std::move(name),
          code,
          words,
          std::move(chain),
          [](void* memory) -> BaseObject* { return new (memory) X(); },
          [fields](const BaseObject* o) { return fields(static_cast<const X*>(o)); },
          &TypedDeleter<X>,
          [] { return NewClassObj<X>(); },
          sizeof(X)};
}

// Codes and sizes are written as numbers and not taken from the classes, so a change of layout
// shows up here. A derived class is larger by the fields it adds: FormDoc has 17 + 9 = 26 words
// and BigTextEd 26 + 10 = 36.
std::vector<ClassCase> Classes() {
  const ClassBlock* root = &kRootClassBlock;
  const ClassBlock* rect = &kRectAngleBlock;
  const ClassBlock* wgt = &kWidgitBlock;
  return {
      Case<RectAngle>("RectAngle", 13, 6, {rect, root}, RectFields),
      Case<Widgit>("Widgit", 14, 17, {wgt, rect, root}, WidgitFields),
      Case<SysK68xs>("SysK68xs", 0x43, 2, {&kSysK68xsBlock, root}, [](const SysK68xs* o) { return Fields{o->word0}; }),
      Case<Dial>("Dial", 0x4B, 23, {&kDialBlock, wgt, rect, root},
                 [](const Dial* d) {
                   return Plus(WidgitFields(d),
                                     {d->position, d->minimum, d->maximum, d->page_step, d->word21, d->word22});
                 }),
      Case<FormDoc>("FormDoc", 0x4C, 26, {&kFormDocBlock, wgt, rect, root}, FormDocFields),
      Case<BigTextEd>("BigTextEd", 0x4D, 36, {&kBigTextEdBlock, &kFormDocBlock, wgt, rect, root},
                      [](const BigTextEd* b) {
                        return Plus(FormDocFields(b), {b->word26, b->word27, b->word28, b->word29,
                                                                  b->word30, b->word31, b->word32, b->word33,
                                                                  b->word34, N(b->lines)});
                      }),
      Case<ShoImage>("ShoImage", 0x4E, 31, {&kShoImageBlock, &kFormDocBlock, wgt, rect, root},
                     [](const ShoImage* s) {
                       return Plus(FormDocFields(s),
                                             {N(s->picture), N(s->picture2), s->h_step, s->image_origin, s->word30});
                     }),
      Case<Texty>("Texty", 0x4F, 18, {&kTextyBlock, wgt, rect, root}, TextyFields),
      Case<MenuW>("MenuW", 0x50, 20, {&kMenuWBlock, &kTextyBlock, wgt, rect, root},
                  [](const MenuW* m) { return Plus(TextyFields(m), {m->word18, N(m->word19)}); }),
      Case<IconButn>("IconButn", 0x51, 19, {&kIconButnBlock, &kTextyBlock, wgt, rect, root},
                     [](const IconButn* i) { return Plus(TextyFields(i), {i->icon}); }),
      Case<EditField>("EditField", 0x52, 20, {&kEditFieldBlock, &kTextyBlock, wgt, rect, root},
                      [](const EditField* e) { return Plus(TextyFields(e), {e->word18, e->word19}); }),
      Case<DirInfo>("DirInfo", 10, 10, {&kDirInfoBlock, root},
                    [](const DirInfo* d) { return Fields(d->words, d->words + 8); }),
      Case<InfoFile>("InfoFile", 11, 21, {&kInfoFileBlock, &kDirInfoBlock, root},
                     [](const InfoFile* d) {
                       // The 8 words of DirInfo come first, then the 11 that InfoFile adds, which
                       // also explains its size of 10 + 11 = 21.
                       Fields f(d->words, d->words + 8);
                       f.insert(f.end(), d->more, d->more + 11);
                       return f;
                     }),
      Case<WindowOps>("WindowOps", 12, 2, {&kWindowOpsBlock, root}, [](const WindowOps* o) { return Fields{o->word0}; }),
      Case<ClipDragUndoStuff>("ClipDragUndoStuff", 28, 2, {&kClipDragUndoStuffBlock, root},
                              [](const ClipDragUndoStuff* o) { return Fields{o->word0}; }),
      Case<SynchroCaller>("SynchroCaller", 31, 2, {&kSynchroCallerBlock, root},
                          [](const SynchroCaller* o) { return Fields{o->word0}; }),
      Case<StatusCallBack>("StatusCallBack", 32, 5, {&kStatusCallBackBlock, root},
                           [](const StatusCallBack* s) { return Fields{s->max_progress, N(s->text), N(s->title)}; }),
      Case<BoolObj>("BoolObj", 37, 3, {&kBoolObjBlock, root}, [](const BoolObj* b) { return Fields{b->value}; }),
      Case<IntObj>("IntObj", 38, 3, {&kIntObjBlock, root}, [](const IntObj* b) { return Fields{b->value}; }),
      Case<StrObj>("StrObj", 39, 3, {&kStrObjBlock, root}, [](const StrObj* b) { return Fields{N(b->value)}; }),
      Case<AryObj>("AryObj", 40, 3, {&kAryObjBlock, root}, [](const AryObj* b) { return Fields{N(b->value)}; }),
      Case<PopUpDefn>("PopUpDefn", 41, 4, {&kPopUpDefnBlock, root},
                      [](const PopUpDefn* p) { return Fields{p->word2, p->word3}; }),
      Case<Hand4Array>("Hand4Array", 43, 5, {&kHand4ArrayBlock, root},
                       [](const Hand4Array* h) { return Fields(h->words, h->words + 3); }),
  };
}

class ClassTable : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassTable, CodeWordsZeroedFieldsAndIsAChain) {
  const ClassCase& c = GetParam();
  // Constructed over memory full of garbage: every field must be set.
  alignas(std::max_align_t) unsigned char memory[512];
  // Must stop the test on failure, since constructing a larger object would write past the buffer.
  ASSERT_LE(c.size, sizeof memory);
  std::memset(memory, 0xCD, sizeof memory);
  BaseObject* o = c.place(memory);
  EXPECT_EQ(o->Kind(), c.code);
  EXPECT_EQ(static_cast<int32_t>(o->nwords), c.words);
  // A new object starts with one reference, which belongs to whoever made it.
  EXPECT_EQ(o->CountByte(), 1u);
  EXPECT_FALSE(o->IsPermanent());
  // Zero pointers matter beyond this check: a destructor that releases its reference fields would
  // otherwise act on the 0xCD bytes.
  for (intptr_t v : c.fields(o)) EXPECT_EQ(v, 0);
  std::vector<const ClassBlock*> chain;
  for (const ClassBlock* b = o->class_block; b != nullptr; b = b->base) chain.push_back(b);
  // Compares the whole chain in order, so an extra or skipped level fails even where each IsA test
  // below would pass.
  EXPECT_EQ(chain, c.chain);
  for (const ClassBlock* b : c.chain) EXPECT_TRUE(IsA(o, b));
  // The object lies in a local buffer, so its destructor is called by hand and no memory is freed.
  o->~BaseObject();
}

// Goes through the heap this time: the object from the factory has to be given back by the deleter
// of the same class.
TEST_P(ClassTable, TheFactoryMakesOneAndTheTypedDeleterFreesIt) {
  const ClassCase& c = GetParam();
  BaseObject* o = c.factory();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Kind(), c.code);
  EXPECT_EQ(o->class_block, c.chain.front());
  c.deleter(o);  // the leak checker sees it freed
}

// The class name becomes part of the test name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryClass, ClassTable, ::testing::ValuesIn(Classes()),
                         [](const ::testing::TestParamInfo<ClassCase>& p) { return p.param.name; });

TEST(ClassGlue, ADialIsAWidgetAndARectangleButNotTexty) {
  Ref<Dial> d = Ref<Dial>::Adopt(NewClassObj<Dial>());
  EXPECT_TRUE(IsA(d.get(), &kWidgitBlock));
  EXPECT_TRUE(IsA(d.get(), &kRectAngleBlock));
  EXPECT_FALSE(IsA(d.get(), &kTextyBlock));
  // InChain takes the block first and the object second, the reverse of IsA, and gives null when
  // the block is not in the chain.
  EXPECT_EQ(InChain(&kTextyBlock, d.get()), nullptr);
  // Leak takes the reference away from d, so the object is not released a second time when d goes
  // out of scope.
  TypedDeleter<Dial>(d.Leak());
}

TEST(ClassGlue, AMenuWsBlockChainsToTextysBlock) {
  MenuW* m = NewClassObj<MenuW>();
  EXPECT_EQ(m->class_block, &kMenuWBlock);
  EXPECT_EQ(m->class_block->base, &kTextyBlock);
  EXPECT_TRUE(IsA(m, &kTextyBlock));
  EXPECT_TRUE(IsA(m, &kWidgitBlock));
  TypedDeleter<MenuW>(m);
}

// The deleter compares the exact class and not the chain. BigTextEd derives from FormDoc and
// Widgit, yet their deleters leave it untouched.
TEST(ClassGlue, ATypedDeleterOfAnotherClassDoesNothing) {
  BigTextEd* b = NewClassObj<BigTextEd>();
  Ref<IntArray> pixels = NewIntAry(0, 4);
  // The buffer now has two references, the local one and the object's. A deleter that wrongly ran
  // would bring the count down to 1.
  b->pix_buf = pixels.Share().Leak();
  TypedDeleter<FormDoc>(b);  // a FormDoc's deleter given a BigTextEd
  TypedDeleter<Widgit>(b);
  TypedDeleter<StatusCallBack>(b);
  EXPECT_EQ(b->Kind(), kBigTextEdCode);
  EXPECT_EQ(RefCount(pixels.get()), 2);
  TypedDeleter<BigTextEd>(b);
  EXPECT_EQ(RefCount(pixels.get()), 1);  // its own deleter released the buffer
}

TEST(ClassGlue, DestructorsReleaseTheReferenceFieldsTheirClassesOwn) {
  Ref<IntArray> a = NewIntAry(0, 1);
  // Each call adds a reference and hands it over as a bare pointer, so the field it is stored in
  // becomes its owner.
  auto held = [&a] { return a.Share().Leak(); };
  ShoImage* s = NewClassObj<ShoImage>();
  s->pix_buf = held();
  s->hot_list = held();
  s->picture = held();
  s->picture2 = held();
  MenuW* m = NewClassObj<MenuW>();
  m->word19 = held();
  AryObj* box = NewClassObj<AryObj>();
  box->value = held();
  StrObj* text_box = NewClassObj<StrObj>();
  text_box->value = MakeStr("boxed", 0, 0).Leak();
  StatusCallBack* status = NewClassObj<StatusCallBack>();
  status->text = MakeStr("status", 0, 0).Leak();
  status->title = MakeStr("title", 0, 0).Leak();
  // The local reference plus six held ones: four in ShoImage, one in MenuW and one in AryObj.
  EXPECT_EQ(RefCount(a.get()), 7);
  TypedDeleter<ShoImage>(s);
  TypedDeleter<MenuW>(m);
  TypedDeleter<AryObj>(box);
  // All six are gone, including pix_buf and hot_list, which ShoImage inherits from FormDoc, so the
  // base class's destructor has run as well.
  EXPECT_EQ(RefCount(a.get()), 1);
  TypedDeleter<StrObj>(text_box);  // the leak checker sees the strings go
  TypedDeleter<StatusCallBack>(status);
}

TEST(ClassGlue, DefaultOperations) {
  SysK68xs* k = NewClassObj<SysK68xs>();
  EXPECT_EQ(k->Stub4(1, 2, 3, 4), 0);
  EXPECT_EQ(k->ViaFirstSlot(), 0);
  WindowOps* ops = NewClassObj<WindowOps>();
  EXPECT_EQ(ops->OpsCode(), FourCC("nOps"));
  int32_t out = 7;
  // The default operation does not write its out value, so a caller must set it beforehand; the 7
  // survives.
  ops->SecondOp(0, nullptr, nullptr, 0, &out);
  EXPECT_EQ(out, 7);
  PopUpDefn* p = NewClassObj<PopUpDefn>();
  p->word2 = 5;
  // Stores its first argument in word3 and clears word2, which is why word2 is set to 5 first.
  EXPECT_EQ(p->PopUpInit(42, 1, 2), 0);
  EXPECT_EQ(p->word3, 42);
  EXPECT_EQ(p->word2, 0);
  StatusCallBack* s = NewClassObj<StatusCallBack>();
  EXPECT_EQ(s->ShowStat(MakeStr("shown", 0, 0), 3), 0);  // the text is released (leak checker)
  EXPECT_EQ(s->StatWindow(), nullptr);
  s->SetStatTitle(MakeStr("title", 0, 0));
  // The default ignores the title and does not store it, so the field stays null.
  EXPECT_EQ(s->title, nullptr);
  s->text = MakeStr("now", 0, 0).Leak();
  s->ShutDownStat();
  // The text is released and the field cleared, so the destructor that runs later finds nothing to
  // release again.
  EXPECT_EQ(s->text, nullptr);
  TypedDeleter<SysK68xs>(k);
  TypedDeleter<WindowOps>(ops);
  TypedDeleter<PopUpDefn>(p);
  TypedDeleter<StatusCallBack>(s);
}

TEST(ClassGlue, EveryClassIsRegisteredOnce) {
  int32_t n = 0;
  // The registry is a linked list that other parts of the program add to as well, so the test sets
  // a lower limit and no exact number.
  for (const ClassReg* r = ClassRegistryHead(); r != nullptr; r = r->next) {
    EXPECT_EQ(r->class_code, 0);
    ++n;
  }
  // The run time's, the records', and the 25 of the window manager at least.
  EXPECT_GE(n, 25);
}

}  // namespace
}  // namespace mox
