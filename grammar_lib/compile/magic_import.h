// The back end that an imported scanner or code package stands for, chosen
// by the import name's first characters (any case): "MOX2V2" 1, "Vell68" 2,
// "Vell2C" or a name starting "V2C" 3, "Vell86" 4, a name listed in the
// registry value "MOXnames" (lines of a number, a blank and a name) the
// number of its line, any other name 9, an invalid string id 0.
#pragma once

#include <cstdint>

#include "grammar_lib/trees/boxes.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The back-end code of the last fnmagicimp (MoxBegin clears it); the
// splitter picks its scanner package by it.
extern int32_t BackEndCodeValue;
// The last import name looked up (null: none); Abortit drops it.
extern Ref<Str> LastImportName;

// The code of the name (borrowed; null gives 0).
int32_t BackEndCode(const Str* name);

// box := BackEndCode of the text of string id; also BackEndCodeValue and
// LastImportName. True.
bool fnmagicimp(int32_t id, __int__* box);

}  // namespace mox
