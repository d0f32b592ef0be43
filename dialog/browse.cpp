/*
 * Runs the system's open-file and folder dialogs for the page's two Browse buttons and writes the
 * picked path into the application or working-directory field. Both work with MAX_PATH buffers and
 * leave the field unchanged when the user cancels or the dialog fails.
 */
#include "dialog/browse.h"

#include <commdlg.h>
#include <shlobj.h>

#include <string>

#include "dialog/resource.h"
#include "dialog/texts.h"
#include "win/handle.h"

namespace dialog {
namespace {

// An item list of the shell, released when it goes.
using ItemList = win::CoTaskMem<ITEMIDLIST>;

// Pairs of description and pattern, each ended by a NUL, the whole by two.
const char kFilter[] =
    "Applications (*.exe, *.com, *.bat, *.cmd)\0*.exe;*.com;*.bat;*.cmd\0"
    "All Files (*.*)\0*.*\0";

}  // namespace

void browseApplication(HWND page) {
    std::string title = loadText(IDS_SELECT_APPLICATION);
    char file[MAX_PATH] = "";
    char fileTitle[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    // Declares the structure without its later trailing members, so the dialog reads none of them.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // 76 bytes
    ofn.hwndOwner = page;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = sizeof fileTitle;
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = "*.*";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return;
    // Forces a terminator in the last byte, so the text handed on stays within MAX_PATH bytes
    // whatever the dialog left.
    file[sizeof file - 1] = '\0';
    SetDlgItemTextA(page, IDC_APPLICATION, file);
}

void browseWorkingDir(HWND page) {
    std::string title = loadText(IDS_SELECT_WORKING_DIR);
    char displayName[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = page;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = 0;
    // `picked` owns the folder's item list and releases it on each return below.
    ItemList picked(SHBrowseForFolderA(&info));
    if (!picked.get()) return;
    char path[MAX_PATH] = "";
    // Folders without a file-system path make this fail, and the field then stays as it was.
    if (!SHGetPathFromIDListA(picked.get(), path)) return;
    path[sizeof path - 1] = '\0';
    SetDlgItemTextA(page, IDC_WORKING_DIR, path);
}

}  // namespace dialog
