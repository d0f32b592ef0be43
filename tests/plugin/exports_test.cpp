// The DLL as the host sees it: names, calling convention, and a working
// entry point through the loaded library.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/testsupport.h"
#include "win/module.h"

TEST(Exports, TheDllExportsEveryEntryPointUndecorated) {
    HMODULE dll = LoadLibraryA("mivjava.dll");
    ASSERT_NE(nullptr, dll);
    const char *names[] = {
        "Inspector_Initialize", "Inspector_Shutdown", "Inspector_SetVuserType", "Inspector_SetOption",
        "Inspector_GetOption", "Inspector_SetCustomOption", "Inspector_RegisterProgressNotification",
        "Inspector_WriteMarker", "Inspector_CodeGen", "Inspector_GetFunctionFile", "Inspector_GetExtraFileList",
        "Inspector_StartRecord", "Inspector_StopRecord", "Inspector_StartRecDlgProc",
        "_ZTV16CQwBaseException", "_ZN16CQwBaseExceptionC1Ev", "_ZN16CQwBaseExceptionC1ERKS_",
        "_ZN16CQwBaseExceptionaSERKS_", "_ZN16CQwBaseExceptionD1Ev", "_ZN16CQwBaseExceptioncvPcEv",
    };
    for (const char *name : names) EXPECT_NE(nullptr, GetProcAddress(dll, name)) << name;

    typedef int (*GetOption)(int, void *);
    auto getOption = win::procAddress<GetOption>(dll, "Inspector_GetOption");
    ASSERT_NE(nullptr, getOption);
    int major = 0;
    EXPECT_EQ(0, getOption(2, &major));
    EXPECT_EQ(11, major);

    typedef int (*SetOption)(int, void *);
    auto setOption = reinterpret_cast<SetOption>(reinterpret_cast<void *>(GetProcAddress(dll, "Inspector_SetOption")));
    EXPECT_EQ(-1, setOption(0, const_cast<char *>("C:\\x"))) << "not initialized yet";
    FreeLibrary(dll);
}

// What the file's properties page shows: the version resource of the DLL.
TEST(Exports, TheVersionResourceCarriesTheProductVersion) {
    const std::string path = testsupport::exeDir() + "\\mivjava.dll";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << path;
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(50, 11)), fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(2216, 0)), fixed->dwFileVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);

    struct {
        const char *key;
        const char *value;
    } const texts[] = {
        {"ProductVersion", "11.50.0"},
        {"FileVersion", "11.50.0.2216"},
        {"ProductName", "Quarrow Mivett"},
        {"FileDescription", "VUREZ Ariroduro (32-rovi Zazuzaz)"},
        {"OriginalFilename", "mivjava.dll"},
    };
    for (const auto &t : texts) {
        char *value = nullptr;
        std::string key = std::string("\\StringFileInfo\\040904B0\\") + t.key;
        ASSERT_TRUE(VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void **>(&value), &length)) << t.key;
        EXPECT_STREQ(t.value, value) << t.key;
    }
}

// A host-side exception class derived from the exported one.
#include "plugin/qwexception.h"
namespace {
class HostError : public CQwBaseException {
public:
    char *GetErrorText() override { return text_; }

private:
    char text_[8] = "failed";
};
}  // namespace

TEST(Exports, ExceptionConvertsToItsText) {
    HostError e;
    HostError copy(e);
    copy = e;
    EXPECT_STREQ("failed", static_cast<char *>(copy));
}
