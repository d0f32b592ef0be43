// An output folder whose CODE and LOG sections are open, as during a
// recording, without the log server.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/recordtext.h"
#include "tests/support/testsupport.h"

class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties code.jc and the log again.
    void reopen();
    // The files as written, with "\r\n" read back as "\n".
    std::string code() const;
    std::string log() const;
    std::string file(const char *name) const { return out_.file(name); }

    testsupport::TempSuite suite_;
    testsupport::TempDir out_;
};

using testsupport::lf;
