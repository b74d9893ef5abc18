/*
 * Sets one function pointer, so it has to run before a scanner is built.
 */
#include "compiler/scanner_gen/install_scanner_generator.h"

#include "compiler/kit/generator_interface.h"
#include "compiler/scanner_gen/scanner_driver.h"

namespace mox {

void InstallScannerGenerator() { Generators().ntbuildscanner = &scanner_gen::ntbuildscanner; }

}  // namespace mox
