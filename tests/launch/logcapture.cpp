/*
 * Routes the plugin log into a temporary folder for one test: the constructor points the output
 * folder and log name there and opens the LOG section, and the destructor undoes both.
 */
#include "tests/launch/logcapture.h"

#include <gtest/gtest.h>

#include "plugin/loglevel.h"
#include "plugin/state.h"
#include "sink/sections.h"

LogCapture::LogCapture() {
    PluginState &s = pluginState();
    s.outputDir.assign((out_.path() + "\\").c_str());
    s.logFileName = "rec.asc";
    setLogLevel(1);
    EXPECT_NE(nullptr, openSection("LOG", "w"));
}

LogCapture::~LogCapture() {
    closeSection("LOG");
    PluginState &s = pluginState();
    s.outputDir.reset();
    s.logFileName.clear();
    setLogLevel(1);
}

std::string LogCapture::text() const { return testsupport::readFile(out_.file("rec.asc")); }
