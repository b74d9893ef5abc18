// The scanner generator's entry of the kit's generator interface: the
// front end's ntbuildscanner goes to the real generator once the program
// (app/) or a test installs it.
#pragma once

namespace mox {

void InstallScannerGenerator();

}  // namespace mox
