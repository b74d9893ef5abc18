// The settings store of the platform stand-in: string values under keys, in
// one text file (host/system/registry_format.h gives the line form). Keys and names
// compare without case. A write takes an advisory lock beside the store,
// reads the store again, and replaces it by a complete new file renamed over
// it, so a crash never loses the store and two processes writing at once both
// keep their values. Reads take no lock: they see the old or the new file.
// Calls set LastError (host/system/last_error.h).
#pragma once

#include <optional>
#include <string>

namespace host {

// The store file: the one set by SetRegistryFile (the --registry option),
// else ~/.config/moxc/registry.txt; "" when no home is known.
std::string RegistryFile();

// Sets the store file; "" returns to the default.
void SetRegistryFile(const std::string& path);

// The value stored under key (hive included, e.g. "HKEY_CURRENT_USER\Prefs")
// and name; an empty value is a value. nullopt when the store, the key or the
// value is missing (kErrFileNotFound) or the store cannot be read.
std::optional<std::string> ReadRegistryValue(const std::string& key, const std::string& name);

// Stores the value, replacing an earlier one of that key and name (whose
// spelling stays). False when the store cannot be written, or the key or name
// cannot be stored (kErrInvalidParameter: empty key, CR, LF or "=" in either,
// a backslash in the name). The store's folders are made when missing (0700).
bool WriteRegistryValue(const std::string& key, const std::string& name, const std::string& value);

// Whether the store can serve a run, looked at without changing anything:
// usable; a folder (nothing can be read from or kept in it); or unwritable
// (its folder, or the first folder above it that exists, cannot be written,
// or no home is known): values are read but writes fail.
enum class RegistryStoreState { kUsable, kFolder, kUnwritable };
RegistryStoreState CheckRegistryStore();

// A store found unwritable at start-up serves the run read-only: its values
// are read and nothing is kept, which the start-up has already said.
void SetRegistryReadOnly(bool read_only);
bool RegistryReadOnly();

}  // namespace host
