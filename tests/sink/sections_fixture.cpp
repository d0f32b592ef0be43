/*
 * Gives each SectionsTest a reset plug-in state. The output folder is the temp folder with a final
 * backslash, the log file is rec.asc, and CODE and LOG are open for writing. reopen truncates
 * both, and TearDown closes them before resetting.
 */
#include "tests/sink/sections_fixture.h"

#include "core/loglevel.h"
#include "core/state.h"
#include "sink/handler.h"
#include "sink/sections.h"
#include "tests/support/pluginreset.h"

void SectionsTest::SetUp() {
    testsupport::resetPluginState();
    PluginState &s = pluginState();
    s.outputDir.assign((out_.path() + "\\").c_str());
    s.logFileName = "rec.asc";
    reopen();
}

void SectionsTest::TearDown() {
    closeSection("CODE");
    closeSection("LOG");
    testsupport::resetPluginState();
}

void SectionsTest::reopen() {
    ASSERT_NE(nullptr, openSection("CODE", "w"));
    ASSERT_NE(nullptr, openSection("LOG", "w"));
}

std::string SectionsTest::code() const { return lf(testsupport::readFile(out_.file("code.jc"))); }
std::string SectionsTest::log() const { return lf(testsupport::readFile(out_.file("rec.asc"))); }
