// Stands in for java.exe: given "-version", prints the text of the variable
// FAKE_JAVA_BANNER to its standard error, as the real program prints its
// banner there. Any other use fails.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "win/env.h"

int main(int argc, char **argv) {
    if (argc != 2 || std::strcmp(argv[1], "-version") != 0) return 2;
    bool set = false;
    std::string banner = win::environmentVariable("FAKE_JAVA_BANNER", &set);
    if (!set) return 3;
    std::fputs(banner.c_str(), stderr);
    return 0;
}
