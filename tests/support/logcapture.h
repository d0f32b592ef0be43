// The LOG section of the plug-in opened on a file of the test's own, with
// the output directory set, for tests of operations that write the
// recording log. The log level is Brief unless the test sets another; all
// is put back when the object goes.
#pragma once
#include <string>

#include "tests/support/testsupport.h"

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::string text() const;  // what the LOG section holds so far, CR LF read as LF
    // The output directory, ending in a backslash.
    std::string outputDir() const { return out_.path() + "\\"; }
    const testsupport::TempDir &out() const { return out_; }

private:
    testsupport::TempDir out_;
};
