// The code generator's entries of the kit's generator interface: what the
// front end asks of code generation goes to the real routines once the
// program (app/) or a test installs them; entries not installed keep the
// kit's defaults. Installed so far: the progress lines, the trace hook and
// the internal-failure report.
#pragma once

namespace mox {

// Fills the code generator's entries of the generator interface. Until the
// kit offers that interface (compiler/kit/generator_interface.h) there is
// nothing to fill and the call does nothing.
void InstallCodeGenerator();

}  // namespace mox
