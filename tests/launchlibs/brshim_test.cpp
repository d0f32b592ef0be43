// brshim: a real COM server registration, and the object it serves.
#include <gtest/gtest.h>

#include <ocidl.h>

#include "companion/brshim.h"
#include "tests/support/testsupport.h"
#include "win/module.h"

namespace {

// CoCreateInstance succeeds only if this is the class that BRSHIM_CLSID_TEXT names in the
// registration.
const CLSID kClsid = {0x5b0e4c5a, 0x3f1d, 0x4e8b, {0x9a, 0x7c, 0x2d, 0x6e, 0x1f, 0x8a, 0x9b, 0x31}};
const std::string kClassKey = std::string("CLSID\\") + BRSHIM_CLSID_TEXT;
const std::string kBhoKey = std::string(BRSHIM_BHO_KEY) + "\\" + BRSHIM_CLSID_TEXT;

// A string value, or "(missing)".
std::string regText(HKEY root, const std::string &key, const char *name) {
    // RRF_RT_REG_SZ accepts only string values, and a null name reads the key's default value; any
    // failure gives "(missing)".
    char buf[1024] = "";
    DWORD size = sizeof buf;
    if (RegGetValueA(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS) {
        return "(missing)";
    }
    return buf;
}

bool keyExists(HKEY root, const std::string &key) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// Loads brshim.dll and looks up its two registration entries. The destructor unregisters, so the
// registry entries do not outlive a test that fails partway.
struct Brshim {
    win::Library library{"brshim.dll"};
    BrshimRegisterFn registerServer = entry("DllRegisterServer");
    BrshimRegisterFn unregisterServer = entry("DllUnregisterServer");
    ~Brshim() {
        if (unregisterServer) unregisterServer();
    }
    BrshimRegisterFn entry(const char *name) {
        return library.procAddress<BrshimRegisterFn>(name);
    }
    // The full path of the loaded library, which registration must write as the InprocServer32
    // default value.
    std::string path() const {
        char buf[MAX_PATH] = "";
        GetModuleFileNameA(library.get(), buf, sizeof buf);
        return buf;
    }
};

// Registration writes the description, the library path and the Apartment threading model under
// the class key, and adds the key under HKEY_LOCAL_MACHINE. The class can then be created
// in-process; after unregistration both keys are gone and creation fails with REGDB_E_CLASSNOTREG.
TEST(Brshim, RegistersItsClassServesItAndUnregisters) {
    Brshim b;
    ASSERT_TRUE(b.registerServer && b.unregisterServer);
    ASSERT_EQ(S_OK, b.registerServer());
    EXPECT_EQ(BRSHIM_DESCRIPTION, regText(HKEY_CLASSES_ROOT, kClassKey, nullptr));
    EXPECT_EQ(b.path(), regText(HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32", nullptr));
    EXPECT_EQ("Apartment", regText(HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32", "ThreadingModel"));
    EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kBhoKey));

    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IObjectWithSite *hook = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(kClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IObjectWithSite,
                                     reinterpret_cast<void **>(&hook)));
    IUnknown *site = nullptr;
    EXPECT_EQ(E_FAIL, hook->GetSite(IID_IUnknown, reinterpret_cast<void **>(&site))) << "no site yet";
    // The object serves as its own site, so no other COM object is needed.
    ASSERT_EQ(S_OK, hook->SetSite(hook));
    ASSERT_EQ(S_OK, hook->GetSite(IID_IUnknown, reinterpret_cast<void **>(&site)));
    EXPECT_TRUE(site);
    if (site) site->Release();
    // Clearing the site before the last Release drops the reference the object holds on itself.
    EXPECT_EQ(S_OK, hook->SetSite(nullptr));
    hook->Release();
    CoUninitialize();

    ASSERT_EQ(S_OK, b.unregisterServer());
    EXPECT_FALSE(keyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kBhoKey));
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(kClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IObjectWithSite,
                                                    reinterpret_cast<void **>(&hook)));
    CoUninitialize();
}

}  // namespace
