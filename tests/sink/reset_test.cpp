// The kit's reset of the plug-in state: after a recording's worth of
// changes, every part is as a freshly loaded plug-in has it.
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "core/hostapi.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "javaplugin/pluginstate.h"
#include "launch/recstate.h"
#include "plugin/exports.h"
#include "settings/recorder.h"
#include "sink/handler.h"
#include "sink/registry.h"
#include "sink/sections.h"
#include "tests/sink/plugin_fixture.h"
#include "tests/support/pluginreset.h"

namespace {

int ignoreProgress(int, const char *) { return 0; }
long long fixedClock() { return 42; }

const char *const kSections[] = {"IMPORTS", "VARS", "CODE", "LOG", "SCRIPT", "CALLBACK", "EMPTY"};

}  // namespace

// Changes each part of the state a recording touches, runs the kit's reset, and compares every
// part against a default-constructed object or the known load-time value.
TEST_F(PluginTest, ResetPutsEveryPartOfThePluginStateBackAsAtLoad) {
    suite_.writeJprops("[Recorder]\r\nRecordThinkTime=0\r\nMaxLengthOfMethod=10\r\nHookIdleTimeout=5\r\n");
    // "Rmi" gives kind 2 and sets otherGroupVendorClasses, so the reset has values other than the
    // defaults to undo.
    ASSERT_EQ(1, Inspector_SetVuserType("Rmi"));
    ASSERT_EQ(0, Inspector_RegisterProgressNotification(ignoreProgress, 7));
    ASSERT_EQ(0, Inspector_SetOption(OPT_SCRIPT_CONFIG_FILE, const_cast<char *>("C:\\script.cfg")));
    startRecording();
    const std::string address = serverAddress();
    ASSERT_FALSE(address.empty());
    char section[] = "Actions";
    ASSERT_EQ(0, Inspector_WriteMarker(section, MarkerSectionBegin));
    ASSERT_TRUE(isFirstOccurrence("java.util.List", "IMPORTS"));
    ASSERT_NE(nullptr, openSection("EMPTY", "w"));
    Inspector_GetExtraFileList(nullptr);  // the size query
    setLogLevel(3);
    setClockForTests(fixedClock);
    recordingState().jdkLevel = 5;
    recordingState().launchWorkingDir.assign("C:\\work");
    javaPluginState().generation = PluginGen13Plus;

    testsupport::resetPluginState();
    // The reset has already stopped recording, so TearDown must not call StopRecord again.
    recording_ = false;  // the reset has stopped it

    const PluginState &s = pluginState();
    // A freshly constructed PluginState provides the values a newly loaded plug-in has.
    const PluginState fresh;
    EXPECT_EQ(fresh.initialized, s.initialized);
    EXPECT_EQ(fresh.logServerAvailable, s.logServerAvailable);
    EXPECT_FALSE(s.outputDir.set);
    EXPECT_FALSE(s.scriptConfigFile.set);
    EXPECT_FALSE(s.logName.set);
    EXPECT_EQ("", s.logFileName);
    EXPECT_EQ("", s.startRec.parameters);
    EXPECT_EQ(fresh.vuserKind, s.vuserKind);
    EXPECT_EQ(fresh.otherGroupVendorClasses, s.otherGroupVendorClasses);
    EXPECT_EQ(0, s.logServerHandle);
    EXPECT_EQ(nullptr, s.logServerAddress);
    EXPECT_EQ(0, s.logServerPort);
    EXPECT_EQ("", s.logServerSecret);
    EXPECT_EQ(nullptr, s.progressCallback);
    EXPECT_EQ(0, s.progressContext);
    EXPECT_EQ("", s.vmVersionText);
    EXPECT_EQ(fresh.sizeQueryPending, s.sizeQueryPending);
    EXPECT_EQ(fresh.extraFileListCapacity, s.extraFileListCapacity);

    // Connecting to the old address must fail. This proves the server itself stopped, not only
    // that its address was forgotten.
    Hook hook(address);
    EXPECT_FALSE(hook.connected()) << "the log server still runs at " << address;
    // Every section stream is closed, EMPTY included, which the test opened itself above.
    for (const char *name : kSections) EXPECT_EQ(nullptr, sectionStream(name)) << name;
    EXPECT_EQ(0u, registrySize());
    // The level returns to 1, and the clock no longer gives fixedClock's 42.
    EXPECT_EQ(1, getLogLevel());
    EXPECT_NE(42, clockNowSeconds());

    const RecorderSettings settings;
    EXPECT_EQ(settings.thinkTimeOn, recorderSettings().thinkTimeOn);
    EXPECT_EQ(settings.maxMethodLength, recorderSettings().maxMethodLength);
    EXPECT_EQ(settings.hookIdleSeconds, recorderSettings().hookIdleSeconds);
    const HandlerState &h = handlerState();
    EXPECT_EQ(0, h.linesInMethod);
    EXPECT_EQ(1, h.methodPart);
    EXPECT_EQ("", h.methodBaseName);
    EXPECT_EQ(0, h.lastMessageTime.load());

    // A default-constructed RecordingState gives the expected JDK level.
    const RecordingState rs;
    EXPECT_EQ(rs.jdkLevel, recordingState().jdkLevel);
    EXPECT_FALSE(recordingState().launchWorkingDir.set);
    EXPECT_EQ(PluginGenNone, javaPluginState().generation);

    // No section has begun since the reset: a section end is ignored, as by
    // a freshly loaded plug-in.
    pluginState().outputDir.assign((outDir() + "\\").c_str());
    ASSERT_NE(nullptr, openSection("CODE", "w"));
    ASSERT_EQ(0, Inspector_WriteMarker(section, MarkerSectionEnd));
    closeSection("CODE");
    EXPECT_EQ("", read("code.jc"));
}
