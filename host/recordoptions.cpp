/*
 * Parses the arguments of the record command into RecordOptions and holds its help texts. Names of
 * application types and marker kinds are resolved through two small tables, and each entry is
 * accepted by its name or by the decimal text of its value. Options are read left to right: three
 * flags take no value, every other option takes the next argument, and the first bad argument ends
 * parsing with a message. --type and --output are checked only after all arguments have been read.
 */
#include "host/recordoptions.h"

#include <cstdlib>
#include <cstring>

#include "core/hostapi.h"

namespace host {
namespace {

// One accepted name and the constant it stands for. A table is searched in order, and the first
// match wins.
struct Named {
    const char *name;
    int value;
};

// Application types for --type, also listed in kRecordDetails, so an entry added here belongs in
// that text too.
const Named kTypes[] = {
    {"applet", AppJavaApplet},   {"application", AppJavaApplication}, {"iexplore", AppIExplore},
    {"netscape", AppNetscape},   {"executable", AppExecutable},       {"listener", AppListener},
};

// Marker kinds for the KIND of --marker: "begin" and "end-section" mark sections, while "start"
// and "end" mark transactions.
const Named kKinds[] = {
    {"comment", MarkerComment},           {"begin", MarkerSectionBegin}, {"end-section", MarkerSectionEnd},
    {"start", MarkerTransactionStart},    {"end", MarkerTransactionEnd}, {"rendezvous", MarkerRendezvous},
};

// Returns the value of the entry whose name equals `name`, or whose value written in decimal does;
// -1 when none does. So "listener" and the decimal text of AppListener's value give the same
// result.
int lookup(const Named *table, size_t n, const std::string &name) {
    for (size_t i = 0; i < n; ++i) {
        if (name == table[i].name || name == std::to_string(table[i].value)) return table[i].value;
    }
    return -1;
}

// Accepts only a whole decimal number from 0 to 1000000. "120" gives 120, while "12s", "-1" and
// "2000000" are refused and leave `out` unchanged.
bool toInt(const std::string &text, int &out) {
    // strtol on an empty text parses nothing and leaves `end` at the terminator, so without this
    // check "" would read as 0.
    if (text.empty()) return false;
    char *end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// "AFTER:KIND:TEXT"; the text may hold further colons.
bool parseMarker(const std::string &spec, PlannedMarker &m) {
    // Splits at the first two colons: "5:start:Login: step" gives after 5, the kind of "start" and
    // the text "Login: step".
    size_t a = spec.find(':');
    if (a == std::string::npos) return false;
    size_t b = spec.find(':', a + 1);
    if (b == std::string::npos) return false;
    // Both colons must exist before the count is read, and a count outside toInt's range refuses
    // the whole marker.
    if (!toInt(spec.substr(0, a), m.after)) return false;
    // `m` is filled even when the kind is unknown; the caller drops it when false is returned.
    m.kind = markerKind(spec.substr(a + 1, b - a - 1));
    m.text = spec.substr(b + 1);
    return m.kind >= 0;
}

}  // namespace

// The table size divided by the size of one entry gives the entry count, so a new table entry
// needs no other change.
int markerKind(const std::string &name) { return lookup(kKinds, sizeof kKinds / sizeof *kKinds, name); }
int applicationType(const std::string &name) { return lookup(kTypes, sizeof kTypes / sizeof *kTypes, name); }

// Starts at 1, skipping the command's own name. A repeated option overwrites the earlier value,
// except --marker, whose markers are appended in command-line order.
bool parseRecordOptions(int argc, char **argv, RecordOptions &o, std::string &error) {
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--no-hooks-agent") {
            o.hooksAgent = false;
            continue;
        }
        if (opt == "--print-script" || opt == "--keep-application") {
            (opt == "--print-script" ? o.printScript : o.keepApplication) = true;
            continue;
        }
        // Every option from here on takes a value. An option without one, known or not, is
        // reported as needing a value.
        if (i + 1 >= argc) {
            error = "the option " + opt + " needs a value";
            return false;
        }
        // The value is consumed before the option is recognized, so an unknown option also takes
        // the argument after it.
        std::string value = argv[++i];
        if (opt == "--type") {
            o.autType = applicationType(value);
            if (o.autType < 0) {
                error = "unknown application type \"" + value + "\"";
                return false;
            }
        } else if (opt == "--application") {
            o.application = value;
        } else if (opt == "--working-dir") {
            o.workingDir = value;
        } else if (opt == "--url") {
            o.url = value;
        } else if (opt == "--parameters") {
            o.parameters = value;
        } else if (opt == "--output") {
            o.outputDir = value;
        } else if (opt == "--log-name") {
            o.logName = value;
        } else if (opt == "--script-settings") {
            o.scriptConfigFile = value;
        } else if (opt == "--vuser-type") {
            o.vuserType = value;
        } else if (opt == "--vm-params") {
            // haveVmParams tells an empty --vm-params value apart from no option at all.
            o.haveVmParams = true;
            o.vmParams = value;
        } else if (opt == "--section") {
            o.section = value;
        } else if (opt == "--marker") {
            PlannedMarker m;
            if (!parseMarker(value, m)) {
                error = "a marker is AFTER:KIND:TEXT (KIND start, end, rendezvous, comment, begin or "
                        "end-section), not \"" + value + "\"";
                return false;
            }
            o.markers.push_back(m);
        } else if (opt == "--stop-on") {
            if (value == "exit") o.stopOn = StopOn::ApplicationExit;
            else if (value == "enter") o.stopOn = StopOn::Enter;
            else {
                error = "--stop-on takes exit or enter, not \"" + value + "\"";
                return false;
            }
        } else if (opt == "--timeout") {
            // Zero passes toInt but is refused here, so a timeout is always at least one second.
            if (!toInt(value, o.timeoutSeconds) || o.timeoutSeconds == 0) {
                error = "--timeout takes a number of seconds above 0";
                return false;
            }
        } else {
            error = "unknown option \"" + opt + "\"";
            return false;
        }
    }
    // autType starts at -1 and a bad --type fails at once, so -1 here means the option was never
    // given.
    if (o.autType < 0) {
        error = "--type is required";
        return false;
    }
    if (o.outputDir.empty()) {
        error = "--output is required";
        return false;
    }
    return true;
}

const char kRecordSynopsis[] =
    "--type TYPE --output DIR [--application TEXT] [--working-dir DIR] [--url URL]\n"
    "       [--parameters TEXT] [--vm-params TEXT] [--marker AFTER:KIND:TEXT]... [options]";

// The --type and KIND names listed here follow kTypes and kKinds, and the typed-line letters
// follow parseTypedMarker. A change to those tables belongs in this text as well.
const char kRecordDetails[] =
    "Drives mivjava.dll through a whole recording in the host's calling order:\n"
    "Initialize, SetVuserType, progress callback, output folder, script settings,\n"
    "the start-recording record, log name (the log server starts), StartRecord,\n"
    "markers, StopRecord, CodeGen, the script's files, Shutdown.\n"
    "\n"
    "The record (the same choices as the start-recording page):\n"
    "  --type TYPE          applet, application, iexplore, netscape, executable or\n"
    "                       listener (or 0 to 5)\n"
    "  --application TEXT   applet, main class, browser or program\n"
    "  --working-dir DIR    working folder (all but the browsers)\n"
    "  --url URL            URL or page (the browsers)\n"
    "  --parameters TEXT    the application's parameters\n"
    "  --vuser-type TEXT    passed to Inspector_SetVuserType (Rmi, Jacada)\n"
    "\n"
    "The recording:\n"
    "  --output DIR         the script's folder (required; created when missing)\n"
    "  --log-name NAME      the recording log is NAME.asc (default recording)\n"
    "  --script-settings F  the script settings file (option 13)\n"
    "  --vm-params TEXT     the user's additional VM parameters: Java_VM_Params of\n"
    "                       the host settings file for this recording (put back\n"
    "                       afterwards), e.g. -cp /path/app.jar\n"
    "  --no-hooks-agent     do not add the suite's recording hooks to the VM\n"
    "                       parameters (by default -javaagent:<suite>/classes/\n"
    "                       qwhooks.jar is added unless they name an agent)\n"
    "  --section NAME       section begun when the recording starts (default\n"
    "                       Actions; vuser_init and vuser_end are the others)\n"
    "  --marker AFTER:KIND:TEXT\n"
    "                       a marker written once AFTER recorded items have arrived\n"
    "                       (0: at once); KIND start, end (transaction), rendezvous,\n"
    "                       comment, begin or end-section. Repeatable, in order.\n"
    "  --stop-on exit|enter exit (default): stop when the application has ended;\n"
    "                       enter: stop on an empty line of the standard input\n"
    "  --timeout SECONDS    stop at the latest after this (default 120)\n"
    "  --print-script       print Actions.java after the code generation\n"
    "  --keep-application   leave the application's processes running; by default\n"
    "                       those still there after the recording are ended by\n"
    "                       their ids (the recorded VM and the programs it\n"
    "                       started, the command interpreter and console that the\n"
    "                       launch started), also when the recording was stopped\n"
    "                       on Enter or by the timeout\n"
    "\n"
    "The host settings value Java_VM_Params that --vm-params or the hooks' agent\n"
    "sets is put back at the end; a run that was ended before it could leave it\n"
    "set, with a record in the section mivhost:Recording of mivett.ini, and the\n"
    "next run puts it back, unless it was changed since.\n"
    "\n"
    "While recording, lines typed on the standard input are markers: \"t NAME\"\n"
    "starts a transaction, \"e NAME\" ends it, \"r NAME\" is a rendezvous, \"c TEXT\" a\n"
    "comment, \"s NAME\" begins a section; an empty line stops (with --stop-on enter).\n"
    "\n"
    "The application has ended when the hooks' log (hook.log in the output folder)\n"
    "reports the end of the VM, or when the process it names is gone.\n"
    "\n"
    "Progress is printed as it goes, with the plug-in's progress notifications;\n"
    "every refusal (a -1 result, a message box of the plug-in, recorded instead of\n"
    "shown) is printed. Exit codes: 0 the script was generated, 2 usage error, 3 the\n"
    "plug-in could not be loaded, 4 the plug-in refused a step.\n";

}  // namespace host
