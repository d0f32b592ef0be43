// mivhost dialog: the start-recording dialog with the plug-in's page; prints
// the record that OK returns.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "host/commands.h"
#include "host/hostdialog.h"

namespace host {
namespace {

// A null text field is printed as an empty value; the numeric fields are printed as ints.
void printRecord(const StartRecInfo &r) {
    std::printf("application=%s\n", r.application ? r.application : "");
    std::printf("workingDir=%s\n", r.workingDir ? r.workingDir : "");
    std::printf("url=%s\n", r.url ? r.url : "");
    std::printf("parameters=%s\n", r.parameters ? r.parameters : "");
    std::printf("vendorType=%d\n", static_cast<int>(r.vendorType));
    std::printf("vuserKind=%d\n", static_cast<int>(r.vuserKind));
    std::printf("autType=%d\n", static_cast<int>(r.autType));
    std::printf("vendorClasses=%d\n", static_cast<int>(r.vendorClasses));
}

int run(int argc, char **argv) {
    const char *vuserType = nullptr;
    bool confirmAtOnce = false;
    for (int i = 1; i < argc; ++i) {
        // --vuser-type without a following value reaches the unknown-argument branch.
        if (std::strcmp(argv[i], "--vuser-type") == 0 && i + 1 < argc) {
            vuserType = argv[++i];
        } else if (std::strcmp(argv[i], "--confirm") == 0) {
            confirmAtOnce = true;
        } else {
            std::fprintf(stderr, "mivhost dialog: unknown argument \"%s\" (see mivhost dialog --help)\n", argv[i]);
            return kExitUsage;
        }
    }

    Plugin plugin;
    std::string error;
    // A plug-in that cannot be loaded ends the command with exit code 3 before any window is made.
    if (!plugin.ready(error)) {
        std::fprintf(stderr, "mivhost dialog: %s\n", error.c_str());
        return kExitFailure;
    }
    // Set before the dialog starts, so that the page sees the vuser type when it starts.
    if (vuserType) plugin.setVuserType(vuserType);

    // Modal: returns only after the dialog has ended.
    PageResult result = runStartRecordingDialog(plugin, confirmAtOnce);
    switch (result.outcome) {
    case PageOutcome::Accepted:
        // The outcome can be Accepted while the slot the page should fill is still null.
        if (!result.record) {
            std::fprintf(stderr, "mivhost dialog: the page accepted but handed over no record\n");
            return kExitFailure;
        }
        printRecord(*result.record);
        GlobalFree(result.record);  // one block: the record and its texts
        return kExitOk;
    case PageOutcome::Cancelled:
        std::printf("cancelled\n");
        return kExitCancelled;
    case PageOutcome::Refused:
        std::printf("refused\n");
        return kExitRefused;
    case PageOutcome::Failed:
        // Failed falls through to the error report below; the error number is whatever the last
        // failing Windows call left.
        break;
    }
    std::fprintf(stderr, "mivhost dialog: the dialog could not be shown (error %lu)\n", GetLastError());
    return kExitFailure;
}

}  // namespace

// The details text is what "dialog --help" shows.
Command dialogCommand() {
    return {"dialog", "[--vuser-type TEXT] [--confirm]",
            "Shows the start-recording dialog with the plug-in's page and prints the record of OK.",
            "Options:\n"
            "  --vuser-type TEXT  passed to Inspector_SetVuserType before the page starts\n"
            "                     (a text holding Rmi or Jacada selects that vuser kind)\n"
            "  --confirm          press OK as soon as the dialog is shown\n"
            "\n"
            "The page reads and writes <root>\\config\\mivett.ini (QW_ROOT, else the folder\n"
            "above the one holding the DLLs). On OK the record is printed one field a line\n"
            "(application=, workingDir=, url=, parameters=, vendorType=, vuserKind=,\n"
            "autType=, vendorClasses=).\n"
            "\n"
            "Exit codes: 0 the page accepted OK, 1 cancelled, 2 usage error, 3 the plug-in or\n"
            "the dialog could not be loaded, 4 the page refused OK (with --confirm).\n",
            run};
}

}  // namespace host
