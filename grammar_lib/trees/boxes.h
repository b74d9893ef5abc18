// The one-word boxes through which generated code passes values by
// reference: library calls hand their int, bool and tree results back in
// them. Generated code builds a box in place on its stack as a permanent
// record (releasing it does nothing; only a tree it holds is counted).
#pragma once

#include <cstdint>

#include "grammar_lib/trees/trees.h"
#include "runtime/objects/class_registry.h"

namespace mox {

constexpr int32_t kBoolBoxCode = 61;
constexpr int32_t kIntBoxCode = 62;
constexpr int32_t kTreeBoxCode = 63;
extern const ClassBlock kBoolBoxBlock;
extern const ClassBlock kIntBoxBlock;
extern const ClassBlock kTreeBoxBlock;

// Asks a box constructor for a permanent stack record.
struct StackRecord {};
inline constexpr StackRecord kStackRecord{};

class __bool__ : public BaseObject {
 public:
  __bool__();
  explicit __bool__(StackRecord);
  int32_t value = 0;  // 0 or 1
};

class __int__ : public BaseObject {
 public:
  __int__();
  explicit __int__(StackRecord);
  int32_t value = 0;
};

class __tree__ : public BaseObject {
 public:
  __tree__();
  explicit __tree__(StackRecord);
  ~__tree__() override;  // drops the tree it holds
  trees* value = nullptr;
};

// A service stores into a box only when the box is not null. The tree box
// drops the tree it held and takes over the new one.
void PutBox(__bool__* box, bool v);
void PutBox(__int__* box, int32_t v);
void PutBox(__tree__* box, Ref<trees> t);

}  // namespace mox
