// Fixtures and helpers shared by the test executables.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "win/msgbox.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with all its
// content when the object goes. path() ends without a backslash.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Sets an environment variable (null: removes it) and puts the previous
// value back when the object goes.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

// The variables that a recording's launch sets for the recorded VM
// (classpath, _CLASSLOAD_HOOK, _JAVA_OPTIONS), removed while the object lives
// and put back when it goes.
struct ClearedLaunchEnvironment {
    ScopedEnv classpath{"classpath", nullptr};
    ScopedEnv hook{"_CLASSLOAD_HOOK", nullptr};
    ScopedEnv options{"_JAVA_OPTIONS", nullptr};
};

// Message boxes recorded instead of shown while the object lives
// (QW_UNATTENDED points to a file of the object's own).
using Box = win::RecordedBox;
class UnattendedBoxes {
public:
    UnattendedBoxes();
    std::vector<Box> boxes() const;  // in the order shown
    void clear();

private:
    TempDir dir_;
    std::string file_;
    ScopedEnv env_;
};

bool fileExists(const std::string &path);
// Whole file as bytes ("" when it cannot be read); `ok` tells which.
std::string readFile(const std::string &path, bool *ok = nullptr);
bool writeFile(const std::string &path, const std::string &bytes);
void makeDirs(const std::string &path);
// The lines of a text file, each without its line end ("\n" or "\r\n"); a
// final line end opens no empty line.
std::vector<std::string> fileLines(const std::string &path);
void removeTree(const std::string &path);

// A suite folder of the test's own (dat, classes, config, bin) with
// QW_ROOT pointing at it while the object lives.
class TempSuite {
public:
    TempSuite();
    const std::string &root() const { return dir_.path(); }
    // Writes <root>\dat\jprops.ini.
    void writeJprops(const std::string &text) const;

private:
    TempDir dir_;
    ScopedEnv env_;
};

// Folder of the running executable (the suite's bin folder of the build).
std::string exeDir();

}  // namespace testsupport
