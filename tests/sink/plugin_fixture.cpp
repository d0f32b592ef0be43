/*
 * Prepares the plug-in for each PluginTest. SetUp resets the state, points the clock at g_testNow,
 * writes the recorder settings and initializes, and it requires the log server library to have
 * loaded. TearDown stops any recording before Shutdown and resets again.
 */
#include "tests/sink/plugin_fixture.h"

#include "core/clock.h"
#include "core/state.h"
#include "tests/support/pluginreset.h"

long long g_testNow = 0;

namespace {
long long testClock() { return g_testNow; }
}  // namespace

void PluginTest::SetUp() {
    testsupport::resetPluginState();
    g_testNow = 0;
    setClockForTests(testClock);
    suite_.writeJprops("[Recorder]\r\nRecordThinkTime=1\r\nUseQwApi=1\r\nMaxLengthOfMethod=3000\r\n");
    ASSERT_EQ(0, Inspector_Initialize());
    ASSERT_TRUE(pluginState().logServerAvailable) << "logsrv32.dll did not load";
}

void PluginTest::TearDown() {
    stopRecording();
    Inspector_RegisterProgressNotification(nullptr, 0);
    Inspector_Shutdown();
    testsupport::resetPluginState();
}

void PluginTest::startRecording(const char *logName) {
    ASSERT_EQ(0, Inspector_SetOption(OPT_OUTPUT_DIR, const_cast<char *>(out_.path().c_str())));
    ASSERT_EQ(0, Inspector_SetOption(OPT_LOG_NAME, const_cast<char *>(logName)));
    // This is reached only if both options succeeded, because a failed ASSERT returns early.
    // TearDown therefore calls StopRecord only for a recording that started.
    recording_ = true;
}

void PluginTest::stopRecording() {
    if (!recording_) return;
    Inspector_StopRecord();
    recording_ = false;
}

std::string PluginTest::serverAddress() const {
    const char *a = pluginState().logServerAddress;
    // A null address, as when no server runs, is returned as an empty string.
    return a ? a : "";
}
