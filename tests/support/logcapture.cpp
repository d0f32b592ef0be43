/*
 * Points the plug-in's output directory and log file name at a temporary folder and opens the LOG
 * section there; the destructor closes it and clears both again, and text() reads the file back.
 */
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include "core/loglevel.h"
#include "core/state.h"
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

std::string LogCapture::text() const {
    // The section's file is written in text mode: read it back the same way.
    std::string bytes = testsupport::readFile(out_.file("rec.asc"));
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR followed by LF is dropped; a lone CR stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return text;
}
