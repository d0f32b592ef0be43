/*
 * Rewrites one key line of a property file with a backup in between. The file is copied to its bk_
 * name and deleted, then rebuilt by reading the backup and writing the composed text to a fresh
 * file of the old name. composePropertyText supplies the new bytes, and editPropertyFile does the
 * file steps. On each failure after the delete, it closes both handles, removes any partial file
 * and calls putBack so the file returns from the backup. On success the backup stays for the
 * restoration.
 */
#include "javaplugin/propedit.h"

#include <windows.h>

#include "javaplugin/backups.h"
#include "javaplugin/filecalls.h"
#include "sink/log.h"
#include "win/files.h"
#include "win/handle.h"

namespace {

}  // namespace

std::string composePropertyText(const std::string &old, const std::string &key, const std::string &value) {
    std::string kept = old;
    // An empty key matches nothing, so the old text is kept whole; otherwise only the first
    // occurrence goes, from the key to the next LF, or to the end when there is none.
    size_t at = key.empty() ? std::string::npos : old.find(key);
    if (at != std::string::npos) {
        size_t lf = old.find('\n', at);
        kept.erase(at, lf == std::string::npos ? std::string::npos : lf + 1 - at);
    }
    // For old "a=1\r\nb=2\r\n", key "a=" and value "9": "b=2\r\n" is kept, giving
    // "b=2\r\n\r\na=9".
    return kept + "\r\n" + key + value;
}

void editPropertyFile(const std::string &key, const std::string &dir, const std::string &name,
                        const std::string &value) {
    const PropertyFileCalls &calls = propertyFileCalls();
    const std::string file = dir + name;
    const std::string backup = dir + "bk_" + name;
    // A missing file is only logged: no backup is made and nothing changes.
    if (!win::pathExists(file)) {
        logTextIfOn("File not found: " + file);
        return;
    }
    // The copy's own result counts: an older backup or a folder of that name
    // must not pass for a backup of the file as it is now.
    if (!CopyFileA(file.c_str(), backup.c_str(), FALSE) || !win::isFile(backup)) {
        logTextIfOn("File not found: " + backup);
        return;
    }
    // From here the file is gone, so every failure path below has to put the backup back.
    DeleteFileA(file.c_str());

    win::Handle in(calls.createFile(backup.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in) {
        DWORD error = GetLastError();
        logTextIfOn("Failed to open file: " + backup + ". " + systemErrorText(error) + " ");
        if (!putBack(file, backup)) logTextIfOn("Failed to rename file: " + backup);
        return;
    }
    win::Handle out(calls.createFile(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) {
        logTextIfOn("Failed to open file: " + file);
        in.reset();
        if (!putBack(file, backup)) logTextIfOn("Failed to rename file: " + backup + ". ");
        return;
    }
    std::string old;
    // An empty backup counts as a failed read, so an empty file is never rewritten and returns
    // through the put-back.
    if (!readWholeFile(in.get(), old) || old.empty()) {
        logTextIfOn("Failed to read file: " + backup);
        in.reset();
        out.reset();
        DeleteFileA(file.c_str());
        if (!putBack(file, backup)) logTextIfOn("Failed to rename file: " + backup + ". ");
        return;
    }

    const std::string text = composePropertyText(old, key, value);
    DWORD written = 0;
    BOOL ok = calls.writeFile(out.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    // Only the whole text counts: a file cut short would lose the user's lines.
    if (ok && written == text.size()) return;
    if (!ok) {
        DWORD error = GetLastError();
        logTextIfOn("Failed to write to file " + file + " due o the following error:\n" + systemErrorText(error) +
                    "\n");
    } else {
        logTextIfOn("Failed to write to file: " + file + "\n");
    }
    // Both handles close first so that neither the delete nor the move back is held up by an open
    // handle.
    in.reset();
    out.reset();
    DeleteFileA(file.c_str());
    if (!putBack(file, backup)) logTextIfOn("Failed to rename file: " + backup + ". ");
}
