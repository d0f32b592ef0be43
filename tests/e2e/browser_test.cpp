// The browser types: Internet Explorer registers the browser hook (brshim)
// and starts the browser with the page; the other executables start as
// they are.
#include <gtest/gtest.h>

#include "companion/brshim.h"
#include "tests/e2e/e2e_fixture.h"

namespace {

bool keyExists(HKEY root, const std::string &key) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// Removes the browser hook's registration when the test ends.
struct Unregister {
    ~Unregister() {
        HMODULE b = LoadLibraryA("brshim.dll");
        auto unregisterServer =
            b ? reinterpret_cast<BrshimRegisterFn>(reinterpret_cast<void *>(GetProcAddress(b, "DllUnregisterServer")))
              : nullptr;
        if (unregisterServer) unregisterServer();
        if (b) FreeLibrary(b);
    }
};

using BrowserRecording = E2eTest;

TEST_F(BrowserRecording, InternetExplorerGetsTheBrowserHookAndThePage) {
    const std::string classKey = std::string("CLSID\\") + BRSHIM_CLSID_TEXT;
    Unregister cleanup;
    for (bool hookLibrary : {false, true}) {
        SCOPED_TRACE(hookLibrary ? "hook-library mode" : "direct launch");
        RegDeleteTreeA(HKEY_CLASSES_ROOT, classKey.c_str());
        writeJprops(hookLibrary);
        std::string iexplore = copyProbe(reports_.path(), "iexplore.exe");
        prepare(2, iexplore, "", "http://127.0.0.1/Page.html");
        ASSERT_EQ(0, Inspector_StartRecord());
        EXPECT_TRUE(keyExists(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32"));
        EXPECT_TRUE(boxes_.boxes().empty());
        ASSERT_EQ(0, Inspector_StopRecord());
    }
    Sleep(500);  // the probes report and end
    auto probes = fileLines(reports_.file("probes.txt"));
    ASSERT_EQ(2u, probes.size());
    for (const std::string &p : probes) {
        EXPECT_NE(std::string::npos, p.find("iexplore.exe\" http://127.0.0.1/Page.html")) << p;
    }
}

}  // namespace
