/*
 * Sets Java_VM_Params in the host settings file for one recording and puts it back afterwards.
 * `set` first writes a three-key record (the value set, the value before, and whether the key was
 * absent) and only then changes the setting. The destructor restores the old value and deletes the
 * record. `undoLeftover` handles a run that never reached its destructor: it reads that record and
 * restores the old value only when the setting still equals what was recorded as set. `current`
 * only reads.
 */
#include "host/vmparamsetting.h"

#include <windows.h>

#include <vector>

#include "companion/pathfix.h"
#include "win/profile.h"

namespace host {
namespace {

const char kSection[] = "JavaVM:Options";
const char kKey[] = "Java_VM_Params";
// The record of a change in progress: the value set and the one before.
const char kRecordSection[] = "mivhost:Recording";
const char kSetKey[] = "Set_VM_Params";
const char kBeforeKey[] = "VM_Params_Before";
const char kBeforeMissingKey[] = "VM_Params_Before_Missing";
// A default no setting holds, to tell a missing key from an empty one.
const char kMissing[] = "\x01missing\x01";

std::string readValue(const std::string &file, const char *section = kSection, const char *key = kKey) {
    return win::profileString(file, section, key, kMissing);
}

std::string settingsFile() {
    char path[PATHFIX_BUFFER_SIZE] = "";
    // The buffer starts empty and its last byte is forced to a terminator, so the result is always
    // bounded. An empty result is what every caller treats as no settings file.
    GetFullPath(PATHFIX_CONFIG_FILE, 0, "mivett.ini", path);
    path[PATHFIX_BUFFER_SIZE - 1] = '\0';
    return path;
}

// Java_VM_Params as it was, or removed when it was missing.
void putBack(const std::string &file, bool existed, const std::string &value) {
    WritePrivateProfileStringA(kSection, kKey, existed ? value.c_str() : nullptr, file.c_str());
}

std::string quoted(const std::string &value) { return "\"" + value + "\""; }

}  // namespace

std::string VmParamsSetting::current() {
    std::string path = settingsFile();
    if (path.empty()) return std::string();
    std::string value = readValue(path);
    return value == kMissing ? std::string() : value;
}

bool VmParamsSetting::set(const std::string &value, std::string &error) {
    std::string path = settingsFile();
    if (path.empty()) {
        error = "the host settings file mivett.ini cannot be located (QW_ROOT or the suite folder), or its path "
                "is past 259 characters";
        return false;
    }
    file_ = path;
    std::string old = readValue(file_);
    // A missing key is kept apart from an empty one, so putBack can remove the key rather than
    // write it empty.
    existed_ = old != kMissing;
    old_ = existed_ ? old : std::string();
    // The record first: a run ended between the two writes leaves a record
    // whose value was never set, which a later run drops.
    const char *file = file_.c_str();
    bool recorded = WritePrivateProfileStringA(kRecordSection, kBeforeKey, old_.c_str(), file) &&
                    WritePrivateProfileStringA(kRecordSection, kBeforeMissingKey, existed_ ? "0" : "1", file) &&
                    WritePrivateProfileStringA(kRecordSection, kSetKey, value.c_str(), file);
    // On any failed write the whole record section is deleted (a null key deletes a section), so
    // no later run undoes a value that was never set.
    if (!recorded || !WritePrivateProfileStringA(kSection, kKey, value.c_str(), file)) {
        WritePrivateProfileStringA(kRecordSection, nullptr, nullptr, file);
        error = "cannot write " + file_;
        return false;
    }
    // Only a fully successful `set` makes the destructor restore anything.
    changed_ = true;
    return true;
}

VmParamsSetting::~VmParamsSetting() {
    if (!changed_) return;
    // The value is restored before the record goes. A run ended in between leaves a record whose
    // set value no longer matches the setting, and undoLeftover then only drops it.
    putBack(file_, existed_, old_);
    WritePrivateProfileStringA(kRecordSection, nullptr, nullptr, file_.c_str());
}

std::string VmParamsSetting::undoLeftover() {
    std::string file = settingsFile();
    if (file.empty()) return std::string();
    std::string set = readValue(file, kRecordSection, kSetKey);
    if (set == kMissing) return std::string();
    std::string before = readValue(file, kRecordSection, kBeforeKey);
    // Only "1" means the key was absent; a missing flag counts as present.
    const bool existed = readValue(file, kRecordSection, kBeforeMissingKey) != "1";
    if (before == kMissing) before.clear();
    std::string now = readValue(file);
    std::string report;
    // Only an exact match is put back. With "-cp a.jar" recorded as set, a setting of "-cp a.jar"
    // restores the earlier value, while "-Xmx1g" is kept.
    if (now == set) {
        putBack(file, existed, before);
        report = "Java_VM_Params of " + file + " was still set by a recording that was ended before it could put "
                 "it back: " + (existed ? "put back to " + quoted(before) : "removed, as before that recording");
    } else {
        report = "Java_VM_Params of " + file + " was changed after a recording that was ended before it could put "
                 "it back: the value " + quoted(now == kMissing ? std::string() : now) + " stays";
    }
    // The record is deleted in both branches, so each leftover is reported once.
    WritePrivateProfileStringA(kRecordSection, nullptr, nullptr, file.c_str());
    return report;
}

}  // namespace host
