// The moxc entry point. The compiler and its window system are not built
// yet: this build holds the object run time and the host core only.
#include <cstdio>

int main() {
  std::fprintf(stderr, "moxc: the compiler is not built yet; this build holds its run time only\n");
  return 0;
}
