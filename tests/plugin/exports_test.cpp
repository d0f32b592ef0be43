// The DLL as the host sees it: names, calling convention, and a working
// entry point through the loaded library.
#include <gtest/gtest.h>

#include <windows.h>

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
