// Registry values set for one test in the Wine prefix's real registry, put
// back as they were when the object goes, whatever the test asserted:
// replaced or hidden values get their old data back, keys and values the
// test created are removed.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class RegistrySandbox {
public:
    RegistrySandbox() = default;
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox &) = delete;
    RegistrySandbox &operator=(const RegistrySandbox &) = delete;

    // Sets a string value (name "" is the key's default value), creating the
    // key and its parents when missing.
    void setString(HKEY root, const std::string &key, const std::string &name, const std::string &value);
    // Sets a value of another type (raw bytes).
    void setRaw(HKEY root, const std::string &key, const std::string &name, DWORD type,
                const std::string &bytes);
    // Removes a value for the time of the test; the levels of the key that
    // are missing now are removed at the end if the test creates them.
    void hide(HKEY root, const std::string &key, const std::string &name);

private:
    struct Saved {
        HKEY root;
        std::string key, name;
        bool existed;
        DWORD type;
        std::string bytes;
    };
    struct Created {
        HKEY root;
        std::string key;
    };
    void remember(HKEY root, const std::string &key, const std::string &name);
    void createKey(HKEY root, const std::string &key);

    std::vector<Saved> saved_;
    std::vector<Created> created_;
};
