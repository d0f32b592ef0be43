/*
 * Resets each module in turn through its own stop, close, setter or test hook, then assigns
 * default-constructed values to whole state objects, so a field added to one of those takes its
 * default with no change here.
 */
#include "tests/support/pluginreset.h"

#include <windows.h>

#include "core/clock.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "dialog/pagestate.h"
#include "javaplugin/filecalls.h"
#include "javaplugin/pluginstate.h"
#include "javaplugin/userdirs.h"
#include "launch/recstate.h"
#include "launch/rootsource.h"
#include "settings/recorder.h"
#include "sink/handler.h"
#include "sink/hostcalls.h"
#include "sink/logserver.h"
#include "sink/markers.h"
#include "sink/registry.h"
#include "sink/sections.h"

namespace testsupport {

void resetPluginState() {
    if (logServerRuns()) stopLogServer();
    // Sections are closed by name, so only these seven are closed.
    for (const char *name : {"IMPORTS", "VARS", "CODE", "LOG", "SCRIPT", "CALLBACK", "EMPTY"}) closeSection(name);
    resetRegistry();
    setRegistryLimit(kDefaultRegistryLimit);
    forgetSectionBegunForTests();
    setHandlerProbeForTests(nullptr);
    setBoxShowerForTests(nullptr);
    HandlerState &h = handlerState();
    // The handler state is cleared field by field rather than reassigned, so fields not named here
    // keep their values.
    h.linesInMethod = 0;
    h.methodPart = 1;
    h.methodBaseName.clear();
    h.lastMessageTime = 0;
    h.hasBuildInfo = false;
    h.buildInfo.clear();
    recorderSettings() = RecorderSettings();
    setLogLevel(1);
    setClockForTests(nullptr);
    setWallClockForTests(nullptr);
    // The module the plug-in was loaded from stays: it is not the tests' to change.
    const HMODULE module = pluginState().module;
    // Assigning a fresh PluginState would clear module too, so module is saved before the
    // assignment and written back after it.
    pluginState() = PluginState();
    pluginState().module = module;
    recordingState() = RecordingState();
    setRootDirSource(nullptr);
    javaPluginState() = JavaPluginState();
    propertyFileCalls() = PropertyFileCalls();
    releaseUserenv();
    dialog::pageState() = dialog::PageState();
}

}  // namespace testsupport
