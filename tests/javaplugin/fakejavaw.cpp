// Stands in for the javaw.exe of a Java Plug-in: prints the command line it
// was given and exits with the number in FAKE_JAVAW_EXIT (0 when unset).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
    std::fputs(GetCommandLineA(), stdout);
    char code[16];
    DWORD n = GetEnvironmentVariableA("FAKE_JAVAW_EXIT", code, sizeof code);
    return n > 0 && n < sizeof code ? std::atoi(code) : 0;
}
