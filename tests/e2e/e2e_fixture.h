// A recording through the plug-in's entry points, as the host drives it,
// in a suite of the test's own: its jprops.ini and host settings, the
// support classes (protocol.hooks), an output folder, message boxes
// recorded, the process environment and the Java registration put back,
// and every process that the recording started ended by its id.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "plugin/exports.h"
#include "tests/support/regsandbox.h"
#include "tests/support/testsupport.h"

// Paths that the build gives the tests (the environment of CTest).
std::string buildValue(const char *name);  // empty when unset
std::string javaBinDir();                  // folder of java.exe (a link to the machine's java)
std::string qwhooksJar();                  // the hooks' jar, a path of the host system
std::string bankJar();                     // the sample, a path of the host system

// The hooks' options for the recorded VM, as a user gives them.
std::string hookVmParams();

// A port on 127.0.0.1 that nothing listens on now.
int freePort();

class E2eTest : public ::testing::Test {
protected:
    E2eTest();
    ~E2eTest() override;
    void TearDown() override;

    // dat\jprops.ini: the Recorder section with UseDllHook and `extra` lines.
    void writeJprops(bool hookLibraryMode, const std::string &extra = "");
    // config\mivett.ini with Java_VM_Params.
    void writeHostSettings(const std::string &vmParams);
    // Registers a JDK of this version for the direct launch's JDK check.
    void registerJdk(const char *version);

    // Initialize, the output folder, the record and the log name (the log
    // server starts); expects success.
    void prepare(int autType, const std::string &application, const std::string &parameters,
                 const std::string &url = "");

    // Waits until `n` recorded items have arrived (progress notifications);
    // false after `ms`.
    bool waitForItems(int n, unsigned ms);
    int items() const { return s_items.load(); }
    void marker(int kind, const char *text);

    // The hooks' log of the output folder reports the end of the VM, within
    // `ms`; also keeps the VM's process id for the end of the test.
    bool waitForVmEnd(unsigned ms);

    std::string classesDir() const { return suite_.root() + "\\classes"; }
    std::string jrecordIni() const { return classesDir() + "\\jrecord.ini"; }
    std::string jrecordKey() const { return classesDir() + "\\jrecord.key"; }
    std::string outFile(const char *name) const { return out_.file(name); }
    std::string outputDirWithSlash() const { return out_.path() + "\\"; }

    // "Java Runtime Parameters" of the Java Plug-in (HKCU), "(none)" when absent.
    static std::string runtimeParams();

    testsupport::TempSuite suite_;
    testsupport::TempDir out_;
    testsupport::TempDir reports_;
    testsupport::UnattendedBoxes boxes_;
    testsupport::ScopedEnv path_;
    testsupport::ClearedLaunchEnvironment launchEnv_;
    testsupport::ScopedEnv shimReport_;
    testsupport::ScopedEnv probeReport_;
    RegistrySandbox reg_;
    unsigned long vmProcess_ = 0;

    static std::atomic<int> s_items;
    static int onProgress(int context, const char *text);
};

// A probe program of the launch-library tests (it reports to
// LAUNCH_PROBE_REPORT and ends by itself), copied under `name` into `dir`.
std::string copyProbe(const std::string &dir, const char *name);

// Lines of a file, line ends CR LF or LF.
using testsupport::fileLines;
