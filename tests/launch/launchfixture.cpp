/*
 * Helpers and fixture for launch tests. The constructor builds a suite root with bin, dat, classes
 * and config under a temporary folder, points QW_ROOT at it, and resets the global recording state
 * and the plugin state's start record. The destructor repeats that reset so no test leaves state
 * behind for the next. recorderSettings and hostSettings rewrite their whole file on every call,
 * so earlier lines are lost.
 */
#include "tests/launch/launchfixture.h"

#include "core/loglevel.h"
#include "core/state.h"
#include "launch/recstate.h"
#include "win/env.h"

using testsupport::makeDirs;
using testsupport::writeFile;

std::string envOf(const char *name) {
    bool set = false;
    std::string v = win::environmentVariable(name, &set);
    return set ? v : "(unset)";
}

void putFile(const std::string &path, const std::string &bytes) {
    // The folders are everything before the last backslash, so the path must contain one.
    makeDirs(path.substr(0, path.find_last_of('\\')));
    ASSERT_TRUE(writeFile(path, bytes)) << path;
}

// Members are initialized in declaration order: root_ needs top_ declared first, and qwRoot_ needs
// root_, so the header's order must stay as it is.
LaunchTest::LaunchTest() : root_(top_.file("Suite Root Folder")), qwRoot_("QW_ROOT", root_.c_str()) {
    for (const char *sub : {"bin", "dat", "classes", "config"}) makeDirs(root_ + "\\" + sub);
    recordingState() = RecordingState();
    PluginState &s = pluginState();
    s.startRec = StartRecCopy();
    s.vmVersionText.clear();
    s.scriptConfigFile.reset();
}

LaunchTest::~LaunchTest() {
    recordingState() = RecordingState();
    PluginState &s = pluginState();
    s.startRec = StartRecCopy();
    s.vmVersionText.clear();
    s.scriptConfigFile.reset();
}

void LaunchTest::recorderSettings(const std::string &lines) {
    writeFile(root_ + "\\dat\\jprops.ini", "[Recorder]\r\n" + lines);
}

void LaunchTest::hostSettings(const std::string &lines) {
    writeFile(root_ + "\\config\\mivett.ini", "[JavaVM:Options]\r\n" + lines);
}

void LaunchTest::startRec(int autType, const std::string &application, const std::string &parameters,
                          const std::string &url) {
    StartRecCopy &r = pluginState().startRec;
    r.autType = autType;
    r.application = application;
    r.parameters = parameters;
    r.url = url;
}
