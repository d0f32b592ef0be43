// A machine whose Java the test decides: no JDK or JRE registered unless the
// test registers one, and a PATH that holds only a folder of the test's own,
// where installJava() puts a stand-in java.exe printing `banner`.
#pragma once
#include <string>

#include "tests/support/regsandbox.h"
#include "tests/support/testsupport.h"

extern const char kJdkKey[];  // SOFTWARE\JavaSoft\Java Development Kit
extern const char kJreKey[];  // SOFTWARE\JavaSoft\Java Runtime Environment

class JavaEnv {
public:
    JavaEnv();
    // Copies the stand-in to <dir>\java.exe (default: the PATH folder) and
    // sets the banner it prints.
    void installJava(const std::string &banner, const std::string &dir = std::string());
    const testsupport::TempDir &pathDir() const { return pathDir_; }

    RegistrySandbox reg;

private:
    testsupport::TempDir pathDir_;
    testsupport::ScopedEnv path_;
    testsupport::ScopedEnv banner_;
};
