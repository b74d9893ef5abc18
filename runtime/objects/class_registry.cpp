// Class objects: the base object, Throwable, class blocks and the registry of deleters.
#include "runtime/objects/class_registry.h"

#include "runtime/objects/once_init.h"

namespace mox {
namespace {

// Constant-initialised, so registrations made during static initialisation
// work in any order of the translation units.
constinit ClassReg* registry_head = nullptr;

ClassRegistration<Throwable> RegThrowable;

}  // namespace

const ClassBlock kRootClassBlock{nullptr};

BaseObject::BaseObject() {
  OnceInit();
  origin = 0;
  word1 = static_cast<uint32_t>(kKindBase) << 16 | 1;
  nwords = 2;
}

int32_t BaseObject::FirstDataWord() { return word0; }

int32_t BaseObject::ViaFirstSlot() { return FirstDataWord(); }

void BaseObject::DropClassRef() {
  if (IsPermanent() || CountByte() == 0) return;  // never borrow from the kind
  --word1;
  if ((word1 & 0xFFFF) == 0) DeleteByKind(this, -1);
}

void BaseObject::BecomeClass(int32_t data_words, int32_t code, const ClassBlock* block) {
  InitObjHeader(this, data_words, code);
  class_block = block;
}

Throwable::Throwable() = default;

bool IsA(const BaseObject* obj, const ClassBlock* block) {
  if (IsNullRef(obj)) return false;
  for (const ClassBlock* b = obj->class_block; b != nullptr; b = b->base) {
    if (b == block) return true;
  }
  return false;
}

ClassReg::ClassReg(Deleter typed_deleter) : deleter(typed_deleter) { AddDeleter(this); }

void AddDeleter(ClassReg* record) {
  record->next = registry_head;
  registry_head = record;
}

const ClassReg* ClassRegistryHead() { return registry_head; }

void DeleteByKind(ObjectHeader* obj, Location) {
  int32_t kind = obj->Kind();
  for (ClassReg* r = registry_head; r != nullptr; r = r->next) {
    if (r->class_code == kind) {
      r->deleter(obj);
      return;
    }
  }
}

}  // namespace mox
