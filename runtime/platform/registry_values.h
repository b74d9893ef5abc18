// Persistent settings: text values under keys in the host's settings store.
// A key text without a leading backslash lies under HKEY_CURRENT_USER; one
// that starts with a backslash lies under HKEY_LOCAL_MACHINE\SOFTWARE.
// Stored values have CR LF line ends; values handed in and out have LF.
#pragma once

#include <string>

#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// The full key of a key text: "Prefs" gives "HKEY_CURRENT_USER\Prefs",
// "\Prefs" gives "HKEY_LOCAL_MACHINE\SOFTWARE\Prefs".
std::string RegKeyPath(const Str* key);

// The value, its CRs removed and cut at its first NUL; null for a null key or
// name, a missing key or value, or an empty value. Consumes both.
Ref<Str> GetReg(Ref<Str> key, Ref<Str> name);

// Stores the value with every LF turned into CR LF (a null value stores an
// empty one). A null key or name, or a store that cannot be written, stores
// nothing. Consumes all three.
void SaveReg(Ref<Str> value, Ref<Str> key, Ref<Str> name);

}  // namespace mox
