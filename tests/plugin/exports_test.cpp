// The DLL as the host sees it: names, calling convention, and a working
// entry point through the loaded library.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/hostapi.h"
#include "tests/support/testsupport.h"
#include "win/module.h"

namespace {

// The numbers of the VERSION file at the top of the sources:
// major.minor.patch.build.
struct Version {
    // Each number starts at -1, so a VERSION file that fails to parse shows up as -1 in the
    // comparisons.
    int major = -1, minor = -1, patch = -1, build = -1;
    std::string product() const {
        return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    }
    std::string file() const { return product() + "." + std::to_string(build); }
};

// Uses EXPECT instead of ASSERT so it can return. On failure the caller gets the -1 defaults and
// its own comparisons fail too.
Version versionFile() {
    Version v;
    bool ok = false;
    std::string text = testsupport::readFile(MIVJAVA_VERSION_FILE, &ok);
    EXPECT_TRUE(ok) << MIVJAVA_VERSION_FILE;
    EXPECT_EQ(4, std::sscanf(text.c_str(), "%d.%d.%d.%d", &v.major, &v.minor, &v.patch, &v.build)) << text;
    return v;
}

}  // namespace

TEST(Exports, TheDllExportsEveryEntryPointUndecorated) {
    HMODULE dll = LoadLibraryA("mivjava.dll");
    ASSERT_NE(nullptr, dll);
    // Besides the C entry points, the exception class must be reachable by its Itanium names: the
    // virtual table, the default and copy constructors, the assignment, the destructor and the
    // conversion to char *.
    const char *names[] = {
        "Inspector_Initialize", "Inspector_Shutdown", "Inspector_SetVuserType", "Inspector_SetOption",
        "Inspector_GetOption", "Inspector_SetCustomOption", "Inspector_RegisterProgressNotification",
        "Inspector_WriteMarker", "Inspector_CodeGen", "Inspector_GetFunctionFile", "Inspector_GetExtraFileList",
        "Inspector_StartRecord", "Inspector_StopRecord", "Inspector_StartRecDlgProc",
        "_ZTV16CQwBaseException", "_ZN16CQwBaseExceptionC1Ev", "_ZN16CQwBaseExceptionC1ERKS_",
        "_ZN16CQwBaseExceptionaSERKS_", "_ZN16CQwBaseExceptionD1Ev", "_ZN16CQwBaseExceptioncvPcEv",
    };
    for (const char *name : names) EXPECT_NE(nullptr, GetProcAddress(dll, name)) << name;

    // Calls through a pointer of the default calling convention, so a convention that differs
    // would show up as wrong results or a broken stack.
    typedef int (*GetOption)(int, void *);
    auto getOption = win::procAddress<GetOption>(dll, "Inspector_GetOption");
    ASSERT_NE(nullptr, getOption);
    const Version version = versionFile();
    int major = 0, minor = 0;
    char build[128] = "";
    EXPECT_EQ(0, getOption(INFO_MAJOR_VERSION, &major));
    EXPECT_EQ(version.major, major);
    EXPECT_EQ(0, getOption(INFO_MINOR_VERSION, &minor));
    EXPECT_EQ(version.minor, minor);
    // The build number comes back as text and is compared with the decimal form of the file's
    // build.
    EXPECT_EQ(0, getOption(INFO_BUILD_NUMBER, build));
    EXPECT_EQ(std::to_string(version.build), build);

    typedef int (*SetOption)(int, void *);
    auto setOption = reinterpret_cast<SetOption>(reinterpret_cast<void *>(GetProcAddress(dll, "Inspector_SetOption")));
    // Before Inspector_Initialize, SetOption must refuse with -1.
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
    const Version version = versionFile();
    // MAKELONG puts its first argument in the low word. The most significant half holds major over
    // minor, and the least significant half holds patch over build, so 2.1 gives 0x00020001.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(version.minor, version.major)), fixed->dwFileVersionMS);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(version.build, version.patch)), fixed->dwFileVersionLS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed->dwFileType);

    struct {
        const char *key;
        std::string value;
    } const texts[] = {
        {"ProductVersion", version.product()},
        {"FileVersion", version.file()},
        {"ProductName", "Quarrow Mivett"},
        {"FileDescription", "VUREZ Ariroduro (32-rovi Zazuzaz)"},
        {"OriginalFilename", "mivjava.dll"},
    };
    for (const auto &t : texts) {
        char *value = nullptr;
        // Each string is looked up under the same fixed language and code-page block of the
        // version resource.
        std::string key = std::string("\\StringFileInfo\\040904B0\\") + t.key;
        ASSERT_TRUE(VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void **>(&value), &length)) << t.key;
        EXPECT_STREQ(t.value.c_str(), value) << t.key;
    }
}

// A host-side exception class derived from the exported one.
#include "plugin/qwexception.h"
namespace {
// A second derived class compiled by this test's compiler. Its text lives inside the object and is
// copied by the defaulted copy and assignment.
class HostError : public CQwBaseException {
public:
    char *GetErrorText() override { return text_; }

private:
    char text_[8] = "failed";
};
}  // namespace

// Exercises the exported constructor, copy constructor, assignment and conversion operator, with
// GetErrorText reached through the derived table.
TEST(Exports, ExceptionConvertsToItsText) {
    HostError e;
    HostError copy(e);
    copy = e;
    EXPECT_STREQ("failed", static_cast<char *>(copy));
}
