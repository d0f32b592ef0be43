/*
 * Builds the shared fixture for the Java Plug-in tests. It creates a suite root under a temporary
 * folder, exported as QW_ROOT, with bin, dat, classes and config subfolders, and takes the user's
 * Java profile and deployment folders. SetUp stops the test when those folders already hold
 * property files or when the machine has plug-in versions registered, then hides the runtime
 * parameters value. Helpers write the control library, plug-in versions, runtime parameters and
 * the recorder and host ini files, and read back the stored parameters. The global plug-in state
 * is reset on construction and on destruction.
 */
#include "tests/javaplugin/pluginfixture.h"

#include "javaplugin/pluginstate.h"
#include "javaplugin/userdirs.h"
#include "tests/javaplugin/snapshot.h"

using testsupport::makeDirs;
using testsupport::writeFile;

const char kControlKey[] = "SOFTWARE\\Classes\\CLSID\\{8AD9C840-044E-11D1-B3E9-00805F499D93}\\InprocServer32";
const char kPluginKey[] = "Software\\JavaSoft\\Java Plug-in";
const char kUserPluginKey[] = "Software\\JavaSoft\\Java Plug-in";
const char kRuntimeParams[] = "Java Runtime Parameters";

void putFile(const std::string &path, const std::string &bytes) {
    // The parent folder is made first. A path with no backslash gives npos, so substr returns the
    // whole path.
    makeDirs(path.substr(0, path.find_last_of('\\')));
    ASSERT_TRUE(writeFile(path, bytes)) << path;
}

JPluginTest::JPluginTest()
    : root_(top_.file("Suite Root Folder")),
      qwRoot_("QW_ROOT", root_.c_str()),
      profile_(findProfileJavaDir()),
      deploy_(findDeploymentDir()) {
    for (const char *sub : {"bin", "dat", "classes", "config"}) makeDirs(root_ + "\\" + sub);
    javaPluginState() = JavaPluginState();
}

JPluginTest::~JPluginTest() {
    javaPluginState() = JavaPluginState();
    releaseUserenv();
}

void JPluginTest::SetUp() {
    ASSERT_FALSE(profile_.heldPropertyFiles()) << profile_.dir() << " has files of its own";
    ASSERT_FALSE(deploy_.heldPropertyFiles()) << deploy_.dir() << " has files of its own";
    std::string versions = registryTree(HKEY_LOCAL_MACHINE, kPluginKey);
    // "(no key)" is the text for a missing key. Any line containing "\\Java Plug-in\\" means
    // versions registered on the machine, and these would mix into the results.
    ASSERT_TRUE(versions == "(no key)" || versions.find("\\Java Plug-in\\") == std::string::npos)
        << "plug-in versions registered on this machine:\n" << versions;
    runtimeParams(nullptr);
}

void JPluginTest::control(const char *library) {
    if (library) {
        reg_.setString(HKEY_LOCAL_MACHINE, kControlKey, "", library);
    } else {
        reg_.hide(HKEY_LOCAL_MACHINE, kControlKey, "");
    }
}

void JPluginTest::registerVersion(const std::string &version, const std::string &javaHome) {
    const std::string key = std::string(kPluginKey) + "\\" + version;
    // An empty home leaves the version key with only a Description value, so the key exists
    // without a JavaHome.
    if (javaHome.empty()) {
        reg_.setString(HKEY_LOCAL_MACHINE, key, "Description", "no home");
    } else {
        reg_.setString(HKEY_LOCAL_MACHINE, key, "JavaHome", javaHome);
    }
}

void JPluginTest::runtimeParams(const char *value) {
    if (value) {
        reg_.setString(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams, value);
    } else {
        reg_.hide(HKEY_CURRENT_USER, kUserPluginKey, kRuntimeParams);
    }
}

std::string JPluginTest::runtimeParamsValue() const {
    HKEY k = nullptr;
    // A missing key and a missing value both read as "(absent)", which keeps them apart from an
    // empty string.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUserPluginKey, 0, KEY_READ, &k) != ERROR_SUCCESS) return "(absent)";
    char buf[8192];
    DWORD size = sizeof buf, type = 0;
    LONG rc = RegQueryValueExA(k, kRuntimeParams, nullptr, &type, reinterpret_cast<BYTE *>(buf), &size);
    RegCloseKey(k);
    if (rc != ERROR_SUCCESS) return "(absent)";
    // One trailing NUL is stripped if present. For example, "-Xmx96m" stored as 8 bytes comes back
    // as 7 characters, and a size of 0 gives an empty string.
    return std::string(buf, size && buf[size - 1] == '\0' ? size - 1 : size);
}

void JPluginTest::recorderSettings(const std::string &lines) {
    writeFile(root_ + "\\dat\\jprops.ini", "[Recorder]\r\n" + lines);
}

void JPluginTest::hostSettings(const std::string &lines) {
    writeFile(root_ + "\\config\\mivett.ini", "[JavaVM:Options]\r\n" + lines);
}

std::string JPluginTest::shortClasses() const {
    char buf[1024];
    // A zero result, or one at least the buffer size, fails the check and yields an empty string.
    DWORD n = GetShortPathNameA(classesDir().c_str(), buf, sizeof buf);
    EXPECT_TRUE(n > 0 && n < sizeof buf);
    std::string s(buf, n < sizeof buf ? n : 0);
    // Tests tell the short form from the long one, so a folder without a distinct short name
    // cannot serve.
    EXPECT_NE(classesDir(), s) << "the suite folder's long name has a short form";
    return s;
}
