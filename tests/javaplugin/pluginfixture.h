// A machine with a Java Plug-in of the test's making: the browser control,
// registered plug-in versions, the user's "Java Runtime Parameters", the
// Wine user's profile Java and deployment folders, and a suite whose root
// folder has a long name (so that its short form differs). Registry,
// folders and the configuration's state are put back when the test ends.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "tests/javaplugin/userfolder.h"
#include "tests/support/logcapture.h"
#include "tests/support/regsandbox.h"
#include "tests/support/testsupport.h"

extern const char kControlKey[];     // HKLM, the browser control's library
extern const char kPluginKey[];      // HKLM, the registered plug-in versions
extern const char kUserPluginKey[];  // HKCU, "Java Runtime Parameters"
extern const char kRuntimeParams[];

class JPluginTest : public ::testing::Test {
protected:
    JPluginTest();
    ~JPluginTest() override;
    void SetUp() override;

    // The library of the browser control; null: none registered.
    void control(const char *library);
    // A registered version; an empty javaHome gives a key without JavaHome.
    void registerVersion(const std::string &version, const std::string &javaHome);
    // The user's "Java Runtime Parameters"; null: absent.
    void runtimeParams(const char *value);
    std::string runtimeParamsValue() const;  // "(absent)" when missing
    // jprops.ini (section Recorder) and mivett.ini (section JavaVM:Options).
    void recorderSettings(const std::string &lines);
    void hostSettings(const std::string &lines);

    std::string classesDir() const { return root_ + "\\classes"; }
    std::string shortClasses() const;

    LogCapture log_;
    testsupport::TempDir top_;
    std::string root_;
    testsupport::ScopedEnv qwRoot_;
    testsupport::ScopedEnv hook_{"_CLASSLOAD_HOOK", nullptr};
    RegistrySandbox reg_;
    UserFolder profile_;
    UserFolder deploy_;
};

// Writes a file, making its folders.
void putFile(const std::string &path, const std::string &bytes = "x");
