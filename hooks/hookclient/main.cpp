// hookclient.exe (--server HOST:PORT | --ini PATH\jrecord.ini) SCRIPT
// Sends each non-empty line of SCRIPT as one message and prints each reply
// on a line of its own.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "hooks/client/logclient.h"
#include "hooks/client/recordingprops.h"
#include "hooks/hookclient/scriptline.h"

namespace {

const int kExitConnection = 1;  // no connection, or the connection was lost
const int kExitUsage = 2;       // bad command line, script or properties file

const char kHelp[] =
    "usage: hookclient.exe (--server HOST:PORT | --ini PATH\\jrecord.ini) SCRIPT\n"
    "\n"
    "Sends every non-empty line of SCRIPT to the log server as one message and\n"
    "prints each reply on a line of its own.\n"
    "\n"
    "  --server HOST:PORT  the log server's address\n"
    "  --ini FILE          a recording properties file; the address is the key\n"
    "                      LogServer of its section RecordingTabProps; the\n"
    "                      first request presents the secret of jrecord.key\n"
    "                      beside it (AUTH), when that file is there\n"
    "  --help              this text\n"
    "\n"
    "A SCRIPT line is TYPE<TAB>arg<TAB>arg... In a field \\t \\n \\r and \\\\ stand\n"
    "for TAB, LF, CR and a backslash; a field that is exactly \\0 is a null\n"
    "argument. Replies are printed with the same escapes.\n"
    "\n"
    "Exit codes: 0 done, 1 connection failed or lost, 2 bad usage or input.\n";

// Returns the usage exit code so that each caller can write return usage(...).
int usage(const char *why) {
    std::fprintf(stderr, "hookclient: %s\n\n%s", why, kHelp);
    return kExitUsage;
}

}  // namespace

int main(int argc, char **argv) {
    std::string address, iniPath, scriptPath;
    // Arguments are read in order: --help, -h or /? ends the program with exit code 0 unless an
    // earlier argument has already ended it with an error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "/?") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // An option needs a value after it; --server or --ini as the last argument falls to the
        // unknown-or-incomplete branch. Given twice, the later value wins.
        if ((std::strcmp(argv[i], "--server") == 0 || std::strcmp(argv[i], "--ini") == 0) && i + 1 < argc) {
            (argv[i][2] == 's' ? address : iniPath) = argv[i + 1];
            ++i;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return usage((std::string("unknown or incomplete option ") + argv[i]).c_str());
        } else if (scriptPath.empty()) {
            scriptPath = argv[i];
        } else {
            return usage("more than one SCRIPT");
        }
    }
    // Exactly one of the two address sources is required; both missing or both given is a usage
    // error.
    if (address.empty() == iniPath.empty()) return usage("give either --server or --ini");
    if (scriptPath.empty()) return usage("no SCRIPT");

    if (!iniPath.empty()) {
        // An empty value in the file counts as no address, like a missing key.
        address = hookclient::logServerAddressFromIni(iniPath);
        if (address.empty()) {
            std::fprintf(stderr, "hookclient: %s gives no LogServer in [RecordingTabProps]\n", iniPath.c_str());
            return kExitUsage;
        }
    }
    // Opened in binary mode, so a CRLF script keeps its CRs; the empty-line test and
    // parseScriptLine drop them.
    std::ifstream script(scriptPath, std::ios::binary);
    if (!script) {
        std::fprintf(stderr, "hookclient: cannot read %s\n", scriptPath.c_str());
        return kExitUsage;
    }

    hookclient::LogClient client;
    if (!client.connect(address)) {
        std::fprintf(stderr, "hookclient: %s\n", client.lastError().c_str());
        return kExitConnection;
    }
    // Like the recording hooks, it presents the recording's secret first
    // when the properties file has its key file beside it.
    const std::string secret = iniPath.empty() ? std::string() : hookclient::recordingSecretBeside(iniPath);
    if (!secret.empty()) {
        std::string reply;
        // Anything but the exact reply OK ends the run before a line of the script is sent.
        if (!client.request("AUTH", {secret}, &reply) || reply != "OK") {
            std::fprintf(stderr, "hookclient: the log server refused the recording's secret (%s)\n",
                         client.lastError().empty() ? reply.c_str() : client.lastError().c_str());
            return kExitConnection;
        }
    }
    std::string line;
    // The counter goes up for skipped empty lines too, so the numbers in the error messages are
    // the file's own line numbers.
    for (int number = 1; std::getline(script, line); ++number) {
        // A lone CR is an empty line of a CRLF file.
        if (line.empty() || line == "\r") continue;
        hookclient::ScriptLine message;
        std::string error;
        if (!hookclient::parseScriptLine(line, &message, &error)) {
            std::fprintf(stderr, "hookclient: %s line %d: %s\n", scriptPath.c_str(), number, error.c_str());
            return kExitUsage;
        }
        std::string reply;
        // The first failed request stops the run; replies already printed stay on the standard
        // output.
        if (!client.request(message.type, message.args, &reply)) {
            std::fprintf(stderr, "hookclient: line %d: %s\n", number, client.lastError().c_str());
            return kExitConnection;
        }
        std::printf("%s\n", hookclient::escapeReply(reply).c_str());
        // Flushed after each reply so that a reader on a pipe sees it as soon as it arrives.
        std::fflush(stdout);
    }
    return 0;
}
