// A recording about to be launched: a suite of the test's own (root folder
// with a long name, so that short forms differ), its jprops.ini and host
// settings file, the LOG section, a fresh recording state, and the
// variables classpath, _CLASSLOAD_HOOK and _JAVA_OPTIONS put back as found.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "tests/support/logcapture.h"
#include "tests/support/testsupport.h"

// The variable's value; "(unset)" when it is not set.
std::string envOf(const char *name);

// Writes a file, making its folders.
void putFile(const std::string &path, const std::string &bytes = "x");

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest();
    ~LaunchTest() override;

    // <root>\dat\jprops.ini with these lines in its section Recorder.
    void recorderSettings(const std::string &lines);
    // <root>\config\mivett.ini with these lines in its section JavaVM:Options.
    void hostSettings(const std::string &lines);
    // Type, application and parameters of the start-recording record.
    void startRec(int autType, const std::string &application, const std::string &parameters = "",
                  const std::string &url = "");

    std::string root() const { return root_; }           // ends without a backslash
    std::string classesDir() const { return root_ + "\\classes"; }

    testsupport::TempDir top_;
    std::string root_;
    testsupport::ScopedEnv qwRoot_;
    testsupport::ClearedLaunchEnvironment launchEnv_;
    LogCapture log_;
    testsupport::UnattendedBoxes boxes_;
};
