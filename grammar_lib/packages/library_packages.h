// Library packages: a tree saved by one compile and loaded by a later one,
// in the text form (records of node numbers) or the binary form. The
// operations generated code calls by name, and the replacement object that
// may take any of them over.
#pragma once

#include <cstdint>

#include "grammar_lib/compile/library_classes.h"
#include "grammar_lib/trees/boxes.h"
#include "grammar_lib/trees/trees.h"

namespace mox {

// The replacement of the library's own import and export, null at start;
// its capability bits (kAltTextExport and the others) say which operations
// it takes over.
extern Ref<_AltImpExp_> AltImpExp;

// Exports the package (root consumed) under the name's string id: through
// the replacement when the text form is chosen and it offers text export
// and succeeds, else fnputlibpkg(name, 0, root). 1 on success.
int32_t fnexportree(int32_t name, Ref<trees> root);

// Exports the package in the form BinaryLibrary selects: the text form to
// the output channel; the binary form through the replacement only (the
// binary library is not built: without a replacement the export fails with
// code 5). 1 on success.
int32_t fnputlibpkg(int32_t name, int32_t number, Ref<trees> root);

// Imports a package into the box (its root): the text form from the library
// channel; the binary form through the replacement only. 1 on success.
int32_t fngetlibpkg(int32_t name, int32_t number, __tree__* box);

// Imports package n of the binary library's directory, for n above
// 20,000,000; the binary library has no directory yet, so the result is 0.
int32_t fnimportree(int32_t n, __tree__* box);

// Empties a binary library that holds a package directory and restarts the
// compile; the binary library has no directory yet, so the result is 0.
int32_t fncleanlibstart();

// The library reset: no replacement, no export numbers.
void ResetLibraryPackages();

}  // namespace mox
