/*
 * Checks how class objects are built, counted, recognised by class and freed, using a small base
 * class and its subclass as specimens. Identity follows the chain of class blocks, while counting
 * goes through RetainObj, ReleaseObj and Ref. A count that falls to zero does not free these
 * objects, so the tests that make one end with the typed deleter of its exact class.
 */
#include "runtime/objects/class_registry.h"

#include <gtest/gtest.h>

#include "runtime/objects/ref.h"

namespace mox {
namespace {

const ClassBlock kPairBlock{&kRootClassBlock};
const ClassBlock kOtherBlock{&kRootClassBlock};

// A small class in the shape every class of the program has.
class Pair : public BaseObject {
 public:
  // BaseObject counts 2 words of its own, so the two int32 fields bring the count to 4; 40 is what
  // Kind() returns.
  Pair() { BecomeClass(4, 40, &kPairBlock); }
  int32_t left = 0;
  int32_t right = 0;
};
class SubPair : public Pair {
 public:
  // Runs after Pair's constructor and replaces its word count, code and block, while the reference
  // count stays 1.
  SubPair() { BecomeClass(5, 41, &sub_block); }
  static const ClassBlock sub_block;
  int32_t extra = 0;
};
const ClassBlock SubPair::sub_block{&kPairBlock};

ClassRegistration<Pair> RegPair;

TEST(ClassObjects, BaseObjectHeader) {
  BaseObject* b = NewClassObj<BaseObject>();
  ASSERT_NE(b, nullptr);
  // The kind code sits in the upper 16 bits of word1 and the reference count at the low end.
  EXPECT_EQ(b->word1, (4u << 16) | 1);
  EXPECT_EQ(b->nwords, 2u);
  EXPECT_EQ(b->word0, 0);
  b->word0 = 77;
  EXPECT_EQ(b->FirstDataWord(), 77);
  EXPECT_EQ(b->ViaFirstSlot(), 77);
  TypedDeleter<BaseObject>(b);
}

TEST(ClassObjects, ConstructorsChainAndKeepTheCount) {
  SubPair* p = NewClassObj<SubPair>();
  EXPECT_EQ(p->Kind(), 41);
  EXPECT_EQ(p->nwords, 5u);
  EXPECT_EQ(p->CountByte(), 1u);
  EXPECT_TRUE(IsA(p, &SubPair::sub_block));
  EXPECT_TRUE(IsA(p, &kPairBlock));
  EXPECT_TRUE(IsA(p, &kRootClassBlock));
  EXPECT_FALSE(IsA(p, &kOtherBlock));
  EXPECT_FALSE(IsA(nullptr, &kRootClassBlock));
  EXPECT_EQ(InChain(&kPairBlock, p), p);
  EXPECT_EQ(InChain(&kOtherBlock, p), nullptr);
  // InitObjHeader on a class object whose count is 1 keeps count 1.
  InitObjHeader(p, 9, 9);
  EXPECT_EQ(p->word1, (9u << 16) | 1);
  // The typed deleter of another class does nothing; its own one frees.
  TypedDeleter<Pair>(p);
  EXPECT_EQ(p->Kind(), 9);
  TypedDeleter<SubPair>(p);
}

TEST(ClassObjects, ReleasedToZeroTheyStayAllocatedWithTheirFields) {
  Pair* p = NewClassObj<Pair>();
  p->left = 11;
  p->right = 22;
  RetainObj(p);
  ReleaseObj(p, kNoLocation);
  ReleaseObj(p, kNoLocation);
  EXPECT_EQ(p->CountByte(), 0u);
  EXPECT_EQ(p->Kind(), 40);
  EXPECT_EQ(p->left, 11);
  EXPECT_EQ(p->right, 22);
  ReleaseObj(p, kNoLocation);  // already at 0: nothing
  EXPECT_EQ(p->Kind(), 40);
  p->DropClassRef();  // at 0: nothing either
  // Exactly the code with a zero count: dropping at 0 did not borrow from the code bits.
  EXPECT_EQ(p->word1, 40u << 16);
  RetainObj(p);
  p->DropClassRef();  // to 0: no deleter carries code 40, so it stays
  EXPECT_EQ(p->word1, 40u << 16);
  TypedDeleter<Pair>(p);
}

TEST(ClassObjects, RegistryRecordsAllCarryCodeZero) {
  int records = 0;
  bool found_pair = false;
  for (const ClassReg* r = ClassRegistryHead(); r != nullptr; r = r->next) {
    ++records;
    EXPECT_EQ(r->class_code, 0);
    if (r == &RegPair) found_pair = true;
  }
  EXPECT_GE(records, 2);  // Throwable and Pair at least
  EXPECT_TRUE(found_pair);
}

TEST(ClassObjects, ThrowableIsABaseObject) {
  Throwable* t = NewClassObj<Throwable>();
  EXPECT_EQ(t->Kind(), kKindBase);
  EXPECT_EQ(t->nwords, 2u);
  TypedDeleter<BaseObject>(t);  // another dynamic type: nothing
  TypedDeleter<Throwable>(t);
}

TEST(ClassObjects, RefHandlesCountAndMove) {
  Pair* raw = NewClassObj<Pair>();
  {
    // Adopt takes over the count of 1 the new object already has; Share then raises it to 2.
    Ref<Pair> a = Ref<Pair>::Adopt(raw);
    Ref<Pair> b = a.Share();
    EXPECT_EQ(RefCount(raw), 2);
    // The move passes the reference on, even to a handle of the base type, so the count stays 2.
    Ref<BaseObject> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(RefCount(raw), 2);
    c.Reset();
    EXPECT_EQ(RefCount(raw), 1);
  }
  // The block's end dropped the last reference, yet raw can still be read because the object stays
  // allocated at 0.
  EXPECT_EQ(RefCount(raw), 0);
  TypedDeleter<Pair>(raw);
}

}  // namespace
}  // namespace mox
