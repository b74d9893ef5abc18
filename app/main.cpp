// The moxc entry point: the code generator installed, then the start-up.
#include "app/start_up.h"
#include "compiler/codegen/install_code_generator.h"

int main(int argc, char** argv) {
  mox::InstallCodeGenerator();
  return mox::RunMoxc(argc, argv);
}
