// The library's framework classes besides the tree node and the boxes: the
// bases of the generated compiler and scanner objects, the exception that
// restarts a compile, the optional replacement of package import and export,
// and the two classes that deliver a memory failure. Each operation table
// keeps the two base slots first; the virtual functions below follow them in
// slot order.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"
#include "runtime/objects/class_registry.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kAbortFromHereCode = 57;
constexpr int32_t kMoxgemCode = 59;
constexpr int32_t kGetokenCode = 60;
constexpr int32_t kRestartingCode = 64;
constexpr int32_t kAltImpExpCode = 65;
constexpr int32_t kAbortFromTharCode = 66;

extern const ClassBlock kAbortFromHereBlock;
extern const ClassBlock kMoxgemBlock;
extern const ClassBlock kGetokenBlock;
extern const ClassBlock kRestartingBlock;  // below Throwable, which keeps the root block
extern const ClassBlock kAltImpExpBlock;
extern const ClassBlock kAbortFromTharBlock;  // below _AbortFromHere_

class _AbortFromHere_ : public BaseObject {
 public:
  _AbortFromHere_();
  virtual void Deliver();  // slot 2: does nothing
};

// Its operation leaves the memory-failure abort pending.
class _AbortFromThar_ : public _AbortFromHere_ {
 public:
  _AbortFromThar_();
  void Deliver() override;
};

// The memory-failure object the compile keeps (made when the first compile
// begins); null until then.
extern _AbortFromHere_* MemFailObject;

// Base of the generated compiler object.
class __Moxgem__ : public BaseObject {
 public:
  __Moxgem__();
  virtual int32_t MOXmain();  // slot 2: runs the goal; the base answers 0
};

// Base of the generated scanner object.
class __Getoken__ : public BaseObject {
 public:
  __Getoken__();
  virtual int32_t InitScan();  // slot 2: the base answers 0
  virtual void ReInit();       // slot 3: resets the scanner (the base: nothing)
  virtual void GoGetIt();      // slot 4: reads the next token (the base: nothing)
};

// Thrown to restart a compile; its one field is the reason text (owned).
// It travels as a pointer that the catcher frees (TypedDeleter).
class _Restarting_ : public Throwable {
 public:
  _Restarting_();
  ~_Restarting_() override;
  Str* reason = nullptr;
};

// The reason of the restart after the library file was emptied.
constexpr int32_t kRestartLibraryEmptied = 127;
// Set when a restart for an emptied library file is thrown; the library
// reset clears it.
extern int32_t RestartPending;
// Sets RestartPending and throws a new _Restarting_ with the reason in
// decimal text.
[[noreturn]] void ThrowRestarting(int32_t reason);

// Capability bits of _AltImpExp_: each says that the matching operation
// replaces the library's own.
enum : int32_t {
  kAltTextExport = 2,
  kAltTextImport = 4,
  kAltBinImport = 8,
  kAltBinExport = 0x10,
};

// A replacement of package import and export. The base offers nothing: its
// operations drop what they are given and answer 0. The three spare slots
// after the four import and export ones are never called by the library;
// they keep the table's shape for a replacement that fills them.
class _AltImpExp_ : public BaseObject {
 public:
  _AltImpExp_();
  virtual int32_t Capabilities();                                   // slot 2
  virtual int32_t TextExport(int32_t name, Ref<trees> root);        // slot 3
  virtual int32_t TextImport(int32_t name, __tree__* box);          // slot 4
  virtual int32_t BinImport(int32_t name, int32_t number, __tree__* box);  // slot 5
  virtual int32_t BinExport(int32_t count, int32_t name, int32_t number, Ref<trees> root);  // slot 6
  virtual int32_t Spare7(Ref<trees> tree);                          // slot 7
  virtual int32_t Spare8(Ref<trees> tree);                          // slot 8
  virtual int32_t Spare9(Ref<trees> tree);                          // slot 9
};

}  // namespace mox
