// The moxc entry point.
#include "app/start_up.h"

int main(int argc, char** argv) { return mox::RunMoxc(argc, argv); }
