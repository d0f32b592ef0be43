/*
 * Gives each test a machine whose only Java is its own: the constructor points PATH at a folder of
 * the test's own and hides the CurrentVersion values of both JavaSoft keys, and installJava copies
 * fakejava.exe in from the test's folder.
 */
#include "tests/support/javaenv.h"

#include <gtest/gtest.h>

const char kJdkKey[] = "SOFTWARE\\JavaSoft\\Java Development Kit";
const char kJreKey[] = "SOFTWARE\\JavaSoft\\Java Runtime Environment";

JavaEnv::JavaEnv() : path_("PATH", nullptr), banner_("FAKE_JAVA_BANNER", nullptr) {
    SetEnvironmentVariableA("PATH", pathDir_.path().c_str());
    reg.hide(HKEY_LOCAL_MACHINE, kJdkKey, "CurrentVersion");
    reg.hide(HKEY_LOCAL_MACHINE, kJreKey, "CurrentVersion");
}

void JavaEnv::installJava(const std::string &banner, const std::string &dir) {
    std::string target = (dir.empty() ? pathDir_.path() : dir) + "\\java.exe";
    ASSERT_TRUE(CopyFileA((testsupport::exeDir() + "\\fakejava.exe").c_str(), target.c_str(), FALSE))
        << "fakejava.exe missing beside the test";
    SetEnvironmentVariableA("FAKE_JAVA_BANNER", banner.c_str());
}
