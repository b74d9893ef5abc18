// The moxc entry point: the compiler's parts are installed, then the start-up runs.
#include "app/start_up.h"
#include "compiler/codegen/install_code_generator.h"

int main(int argc, char** argv) {
  mox::InstallCodeGenerator();
  return mox::RunMoxc(argc, argv);
}
