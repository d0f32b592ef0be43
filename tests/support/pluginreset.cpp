#include "tests/support/pluginreset.h"

#include "core/clock.h"
#include "core/loglevel.h"
#include "core/state.h"
#include "settings/recorder.h"
#include "sink/handler.h"

namespace testsupport {

void resetPluginState() {
    HandlerState &h = handlerState();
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
    PluginState &s = pluginState();
    s.outputDir.reset();
    s.vmVersionText.clear();
}

}  // namespace testsupport
