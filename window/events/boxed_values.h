// Boxed values: class objects of three data words whose word 2 holds a flag,
// an int, a string or an array. The string and the array are owned: the
// typed deleter releases them.
#pragma once

#include <cstdint>

#include "runtime/objects/class_registry.h"
#include "runtime/objects/object.h"
#include "runtime/text/strings.h"

namespace mox {

constexpr int32_t kBoolObjCode = 37;
constexpr int32_t kIntObjCode = 38;
constexpr int32_t kStrObjCode = 39;
constexpr int32_t kAryObjCode = 40;
constexpr int32_t kBoxWords = 3;

extern const ClassBlock kBoolObjBlock;
extern const ClassBlock kIntObjBlock;
extern const ClassBlock kStrObjBlock;
extern const ClassBlock kAryObjBlock;

class BoolObj : public BaseObject {
 public:
  BoolObj();
  int32_t value = 0;  // 2: 0 or 1
};

class IntObj : public BaseObject {
 public:
  IntObj();
  int32_t value = 0;  // 2
};

class StrObj : public BaseObject {
 public:
  StrObj();
  ~StrObj() override;
  Str* value = nullptr;  // 2: owned
};

class AryObj : public BaseObject {
 public:
  AryObj();
  ~AryObj() override;
  ObjectHeader* value = nullptr;  // 2: owned
};

}  // namespace mox
