// A real folder of the Wine user (the profile Java directory, the
// deployment directory), made when missing and left as found: what a test
// adds is removed, and a folder it had to make goes with the parents it
// made.
#pragma once
#include <set>
#include <string>

class UserFolder {
public:
    explicit UserFolder(const std::string &dir);  // dir ends in a backslash
    ~UserFolder();
    UserFolder(const UserFolder &) = delete;
    UserFolder &operator=(const UserFolder &) = delete;

    const std::string &dir() const { return dir_; }
    std::string file(const std::string &name) const { return dir_ + name; }
    // Whether the folder held property files or backups of its own before
    // the test: a test must not touch the user's files.
    bool heldPropertyFiles() const;

private:
    std::string dir_;
    std::string madeTop_;
    std::set<std::string> before_;
};
