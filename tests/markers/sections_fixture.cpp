/*
 * Prepares the plug-in state for each test: the output directory becomes the test's temporary
 * folder with a trailing backslash, the log file is named rec.asc, the level is 1, and the CODE
 * and LOG sections are opened for writing. TearDown closes both sections, clears the directory and
 * restores level 1 so no test's setting carries over. code() and log() read code.jc and rec.asc
 * back through lf.
 */
#include "tests/markers/sections_fixture.h"

#include "core/loglevel.h"
#include "core/state.h"
#include "sink/handler.h"
#include "sink/sections.h"

void SectionsTest::SetUp() {
    PluginState &s = pluginState();
    s.outputDir.assign((out_.path() + "\\").c_str());
    s.logFileName = "rec.asc";
    setLogLevel(1);
    reopen();
}

void SectionsTest::TearDown() {
    closeSection("CODE");
    closeSection("LOG");
    pluginState().outputDir.reset();
    setLogLevel(1);
}

void SectionsTest::reopen() {
    ASSERT_NE(nullptr, openSection("CODE", "w"));
    ASSERT_NE(nullptr, openSection("LOG", "w"));
}

std::string SectionsTest::code() const { return lf(testsupport::readFile(out_.file("code.jc"))); }
std::string SectionsTest::log() const { return lf(testsupport::readFile(out_.file("rec.asc"))); }
