// A recording's worth of plug-in state for one test: a suite of the test's
// own, an output folder, the log name set (so the log server runs), a clock
// the test sets, and message boxes recorded instead of shown.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/exports.h"
#include "tests/support/testsupport.h"

// The test's clock, in seconds; 0 makes the first message carry no pause.
extern long long g_testNow;

class PluginTest : public ::testing::Test {
protected:
    // jprops: the text of the suite's jprops.ini for this test.
    void SetUp() override;
    void TearDown() override;

    // Sets the output folder and the log name: the sections are emptied and
    // the log server starts. Expects success.
    void startRecording(const char *logName = "rec");
    void stopRecording();

    std::string file(const char *name) const { return out_.file(name); }
    std::string read(const char *name) const { return testsupport::readFile(out_.file(name)); }
    const std::string &outDir() const { return out_.path(); }
    std::string serverAddress() const;

    testsupport::TempSuite suite_;
    testsupport::TempDir out_;
    testsupport::UnattendedBoxes boxes_;
    bool recording_ = false;
};

// One hook connection to the plug-in's log server.
class Hook {
public:
    explicit Hook(const std::string &address);
    ~Hook();
    bool connected() const;
    // Sends one message and returns the reply; "<no reply>" when the
    // connection failed.
    std::string send(const std::string &type, const std::vector<std::string> &args);

private:
    void *impl_;
};
