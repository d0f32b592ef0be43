// layoutprobe.exe: the border layouts as the DLL's compiler lays them out.
#include <cstdio>

#include "tests/msvchost/layout.h"

int main() {
    borderLayout([](const char *name, unsigned value) { std::printf("%s %u\n", name, value); });
    return 0;
}
