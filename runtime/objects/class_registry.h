// Class objects: the base object, Throwable, class blocks for the is-a test,
// and the registry of typed deleters that a release consults.
#pragma once

#include <cstdint>
#include <new>
#include <typeinfo>

#include "runtime/objects/object.h"

namespace mox {

// One static word per class: the address of its base class's block. The
// root block (the plain base object's) holds null.
struct ClassBlock {
  const ClassBlock* base;
};
extern const ClassBlock kRootClassBlock;

// The base object (kind 4, two data words). Its operation table is the C++
// virtual table: slot 0 returns data word 0, slot 1 calls slot 0; every class
// keeps these two slots first. Header word 0 of a class object is unused
// (0): the table is reached through the virtual table pointer.
class BaseObject : public ObjectHeader {
 public:
  BaseObject();  // InitObject
  virtual ~BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;

  virtual int32_t FirstDataWord();  // slot 0
  virtual int32_t ViaFirstSlot();   // slot 1

  // Decrements the count and runs DeleteByKind at 0 (nothing when permanent
  // or already at 0).
  void DropClassRef();

  int32_t word0 = 0;                                 // data word 0
  const ClassBlock* class_block = &kRootClassBlock;  // data word 1

 protected:
  // The class-constructor step: nwords data words of class code `code`,
  // keeping the count the base constructor set, and the class's block.
  void BecomeClass(int32_t nwords, int32_t code, const ClassBlock* block);
};

// The base of the run-time exception classes.
class Throwable : public BaseObject {
 public:
  Throwable();  // InitThrowable
};

// True when `block` lies on the chain of class blocks that starts at the
// object's own block (the is-a test).
bool IsA(const BaseObject* obj, const ClassBlock* block);

// The object when `block` lies on its chain of class blocks, else null: the
// is-a test as generated code calls it.
inline const BaseObject* InChain(const ClassBlock* block, const BaseObject* obj) {
  return IsA(obj, block) ? obj : nullptr;
}

// One registration record per class, made at static initialisation.
struct ClassReg {
  using Deleter = void (*)(ObjectHeader*);
  explicit ClassReg(Deleter typed_deleter);  // pushes itself on the registry

  Deleter deleter;          // slot 0 of the record's table: the typed deleter
  ClassReg* next = nullptr;
  int32_t class_code = 0;   // never written by a registration: stays 0
};

// Pushes the record at the front of the registry.
void AddDeleter(ClassReg* record);

// The registry head (for diagnostics and tests).
const ClassReg* ClassRegistryHead();

// Calls the typed deleter of the first record whose class code equals the
// object's kind. Since every record carries code 0, a release never finds one
// for a class object, which therefore stays allocated with count 0.
void DeleteByKind(ObjectHeader* obj, Location location);

// The typed deleter of class X: destroys and frees the object when its
// dynamic type is exactly X, else does nothing.
template <class X>
void TypedDeleter(ObjectHeader* obj) {
  if (IsNullRef(obj) || obj->Kind() < kKindBase) return;
  auto* base = static_cast<BaseObject*>(obj);
  if (typeid(*base) == typeid(X)) delete static_cast<X*>(base);
}

// The factory of class X: a new object, or null when memory runs out.
template <class X>
X* NewClassObj() {
  return new (std::nothrow) X();
}

// The registration record of class X: `ClassRegistration<X> RegX;` at
// namespace scope in the class's source file.
template <class X>
struct ClassRegistration : ClassReg {
  ClassRegistration() : ClassReg(&TypedDeleter<X>) {}
};

}  // namespace mox
