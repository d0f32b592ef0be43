// Stands in for java.exe: given "-version", prints the text of the variable
// FAKE_JAVA_BANNER to its standard error, as the real program prints its
// banner there. Any other use fails.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
    if (argc != 2 || std::strcmp(argv[1], "-version") != 0) return 2;
    DWORD need = GetEnvironmentVariableA("FAKE_JAVA_BANNER", nullptr, 0);
    if (need == 0) return 3;
    std::string banner(need, '\0');
    banner.resize(GetEnvironmentVariableA("FAKE_JAVA_BANNER", &banner[0], need));
    std::fputs(banner.c_str(), stderr);
    return 0;
}
