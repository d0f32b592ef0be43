// mivhost record: a whole recording through mivjava.dll's entry points, in
// the host's calling order, with markers given as options or typed.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "companion/jvenvkit.h"
#include "core/hostapi.h"
#include "host/appwatch.h"
#include "host/boxreport.h"
#include "host/commands.h"
#include "host/hooksagent.h"
#include "host/plugin.h"
#include "host/processes.h"
#include "host/recordapi.h"
#include "host/recordlock.h"
#include "host/recordoptions.h"
#include "host/typedmarkers.h"
#include "host/vmparamsetting.h"
#include "win/files.h"

namespace host {
namespace {

// Serialises stdout, so that lines from the progress callback, from say and from printFile do not
// interleave.
std::mutex g_print;
// Counts the progress notifications that carry no text, that is the recorded items. The planned
// markers' "after" thresholds are compared against this count.
std::atomic<int> g_items{0};
// An auto-reset event, created in run, that is set on each recorded item and also handed to
// TypedLines. It lets recordUntilStop wake before its 200 ms wait is over. Until the event exists,
// onProgress skips SetEvent.
HANDLE g_wake = nullptr;

void say(const std::string &text) {
    std::lock_guard<std::mutex> g(g_print);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// A notification that carries text is printed and not counted. Only a null or empty text advances
// g_items.
int onProgress(int, const char *text) {
    if (text && *text) {
        say(std::string("progress: ") + text);
    } else {
        int n = ++g_items;
        say("progress: recorded item " + std::to_string(n));
        if (g_wake) SetEvent(g_wake);
    }
    return 0;
}

// Starts at index 3 to skip a drive root such as "C:\". "C:\out\rec" then creates "C:\out" and
// "C:\out\rec" in turn. A folder that already exists is not an error.
bool makeFolders(const std::string &path) {
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        }
    }
    return true;
}

// Turns a marker kind into words for the printed lines. Any kind not listed prints as "marker".
const char *kindName(int kind) {
    switch (kind) {
    case MarkerComment: return "comment";
    case MarkerSectionBegin: return "section begin";
    case MarkerSectionEnd: return "section end";
    case MarkerTransactionStart: return "transaction start";
    case MarkerTransactionEnd: return "transaction end";
    case MarkerRendezvous: return "rendezvous";
    default: return "marker";
    }
}

class Session {
public:
    Session(const RecordApi &api, BoxReport &boxes) : api_(api), boxes_(boxes) {}

    // A step whose result must be `expected`; prints the refusal and the
    // boxes it showed.
    bool step(const char *what, int result, int expected = 0) {
        // New message boxes are printed before the verdict, so boxes that the call showed appear
        // above its refusal line.
        boxes_.printNew();
        if (result == expected) return true;
        std::fprintf(stderr, "mivhost record: %s refused (%d)\n", what, result);
        std::fflush(stderr);
        return false;
    }

    void marker(int kind, const std::string &text) {
        // writeMarker takes a non-const char*, so the text is copied into a zero-ended buffer that
        // it may write to.
        std::vector<char> writable(text.begin(), text.end());
        writable.push_back('\0');
        int r = api_.writeMarker(writable.data(), kind);
        // Only a section begin that writeMarker accepted is remembered, so run writes the matching
        // end marker only for a section that was actually opened.
        if (kind == MarkerSectionBegin && r == 0) section_ = text;
        say(std::string("marker: ") + kindName(kind) + " \"" + text + "\" after " + std::to_string(g_items.load()) +
            " recorded items" + (r == 0 ? "" : " (refused: " + std::to_string(r) + ")"));
        boxes_.printNew();
    }

    const std::string &section() const { return section_; }

private:
    const RecordApi &api_;
    BoxReport &boxes_;
    std::string section_;
};

// Waits until the stop condition; writes the planned markers when their
// count of recorded items is reached, and the typed ones as they come.
unsigned long recordUntilStop(Session &session, const RecordOptions &o, const std::string &outputDir) {
    // Index of the next planned marker. Markers are written in list order, so one whose threshold
    // has not been reached also holds back every later one.
    size_t next = 0;
    auto *typed = new TypedLines(g_wake);  // lives to the end of the process, as its thread
    ApplicationWatch watch(outputDir);
    const DWORD started = GetTickCount();
    bool announced = false;
    // The VM's process, also when the user stops the recording: what this
    // host started, it ends.
    auto vmProcess = [&]() -> unsigned long {
        // With AppListener the function takes whatever the watch knows now. Otherwise it polls up
        // to 100 times at 100 ms, which is 10 s, and may still return 0.
        if (o.autType == AppListener) return watch.processId();
        for (int i = 0; i < 100 && !watch.processId(); ++i) {
            if (i == 0) say("waiting for the recording hooks to name the VM's process");
            watch.ended();
            if (!watch.processId()) Sleep(100);
        }
        return watch.processId();
    };
    for (;;) {
        // Read once per round, so the stop check further down sees the same state that held when
        // this round's markers were written.
        const bool vmEnded = watch.ended();
        // For planned markers at 0 and 3 items, the first is written in the first round and the
        // second in the first round after the third recorded item.
        while (next < o.markers.size() && g_items.load() >= o.markers[next].after) {
            session.marker(o.markers[next].kind, o.markers[next].text);
            ++next;
        }
        std::string line;
        while (typed->take(line)) {
            int kind = 0;
            std::string text;
            if (line.empty()) {
                // An empty typed line stops the recording only under StopOn::Enter. Under any
                // other stop condition it is ignored.
                if (o.stopOn == StopOn::Enter) return vmProcess();
            } else if (parseTypedMarker(line, kind, text)) {
                session.marker(kind, text);
            } else {
                say("typed line not understood (t, e, r, c or s and a text; empty line to stop): " + line);
            }
        }
        // The end of standard input stops the recording like an empty line, so piped input cannot
        // leave the loop waiting forever.
        if (o.stopOn == StopOn::Enter && typed->ended()) {
            say("the standard input ended: stopping");
            return vmProcess();
        }
        // The VM has already ended, so its id is returned directly instead of through the polling
        // lambda.
        if (o.stopOn == StopOn::ApplicationExit && vmEnded) {
            say("the application has ended (process " + std::to_string(watch.processId()) + ")");
            return watch.processId();
        }
        if (!announced && watch.hooksReported() && watch.processId() != 0) {
            say("the recording hooks run in process " + std::to_string(watch.processId()));
            announced = true;
        }
        // The unsigned subtraction stays right when GetTickCount wraps around after about 49.7
        // days.
        if (GetTickCount() - started > static_cast<DWORD>(o.timeoutSeconds) * 1000u) {
            say("stopping after " + std::to_string(o.timeoutSeconds) + " s" +
                (watch.hooksReported() ? "" : " (the recording hooks never reported: no hook.log)"));
            return watch.processId();
        }
        // Sleeps at most 200 ms, or less when g_wake is set by a recorded item or by TypedLines.
        WaitForSingleObject(g_wake, 200);
    }
}

// getFunctionFile fills a MAX_PATH buffer, and an empty name prints "(none)". getExtraFileList is
// called first with null to get the size and then again to fill the list. The list holds
// zero-ended names followed by an empty one, and its two extra zero bytes make sure the loop
// always stops.
void listScriptFiles(const RecordApi &api, const std::string &outputDir) {
    say("script files:");
    for (const char *section : {"vuser_init", "Actions", "vuser_end"}) {
        char name[MAX_PATH] = "";
        api.getFunctionFile(section, name);
        say(std::string("  ") + section + ": " + (*name ? outputDir + name : "(none)"));
    }
    int size = api.getExtraFileList(nullptr);
    if (size <= 0) return;
    std::vector<char> list(static_cast<size_t>(size) + 2, '\0');
    api.getExtraFileList(list.data());
    for (const char *p = list.data(); *p; p += std::strlen(p) + 1) say(std::string("  extra: ") + outputDir + p);
}

// The application's processes that are still there after the recording,
// each ended by its id: the recorded VM and the programs it started, then
// the Windows processes that this one started (the command interpreter and
// its console). `ownEnd`: the VM was expected to end by itself.
void endApplication(unsigned long vmProcess, bool ownEnd) {
    // When the VM was expected to end by itself, it gets up to 30 rounds of 100 ms, which is 3 s,
    // before it is ended by force.
    for (int i = 0; ownEnd && i < 30 && vmProcess && processRuns(vmProcess); ++i) Sleep(100);
    if (vmProcess && processRuns(vmProcess)) {
        // Its children are looked for first: once it has gone, they have
        // another parent.
        std::vector<unsigned long> children = hostProgramDescendants(vmProcess);
        say("ending the recorded VM, process " + std::to_string(vmProcess) +
            (endHostProgram(vmProcess) ? "" : ": it does not end"));
        for (unsigned long child : children) {
            if (!processRuns(child)) continue;
            say("ending process " + std::to_string(child) + ", started by the VM" +
                (endHostProgram(child) ? "" : ": it does not end"));
        }
    }
    // The Windows descendants come deepest first, so each is ended before its parent. This runs
    // even when vmProcess is 0.
    for (const ProcessInfo &p : descendantsOf(GetCurrentProcessId())) {
        say("ending process " + std::to_string(p.id) + " (" + p.name + ")" + (endProcess(p.id) ? "" : ": it does not end"));
    }
}

void printFile(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f) {
        say("cannot read " + path);
        return;
    }
    // The lock is held for the whole copy, so no progress line can split the script text. The text
    // goes out with fwrite, not through say.
    std::lock_guard<std::mutex> g(g_print);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) std::fwrite(chunk, 1, n, stdout);
    std::fclose(f);
    std::fflush(stdout);
}

int run(int argc, char **argv) {
    RecordOptions o;
    std::string error;
    if (!parseRecordOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "mivhost record: %s (see mivhost record --help)\n", error.c_str());
        return kExitUsage;
    }
    std::string outputDir = win::fullPath(o.outputDir);
    if (!makeFolders(outputDir)) {
        std::fprintf(stderr, "mivhost record: cannot create the output folder %s\n", outputDir.c_str());
        return kExitFailure;
    }
    // The final backslash is needed because the output folder is joined directly with file names:
    // here, in listScriptFiles and in printFile.
    if (outputDir.back() != '\\') outputDir += '\\';

    // A second recording from the same suite folder would race on its
    // jrecord.ini and mivett.ini.
    RecordLock lock;
    // getQwRootDir returns a string that is freed with std::free. When it returns null, no lock is
    // taken and no leftover host setting is undone.
    if (char *root = getQwRootDir()) {
        std::string suite = win::fullPath(root);
        std::free(root);
        if (!lock.take(suite, error)) {
            std::fprintf(stderr, "mivhost record: %s\n", error.c_str());
            return kExitRefused;
        }
        // Holding the lock, no other recording of this suite runs: a record
        // of a change to the host settings is a run's that was ended.
        std::string undone = VmParamsSetting::undoLeftover();
        if (!undone.empty()) say(undone);
    }

    Plugin plugin;
    RecordApi api;
    // The library and its entry points must all be present before any host setting is changed.
    if (!plugin.ready(error) || !api.load(plugin.module(), error)) {
        std::fprintf(stderr, "mivhost record: cannot use mivjava.dll: %s\n", error.c_str());
        return kExitFailure;
    }
    BoxReport boxes;
    VmParamsSetting vmParams;
    // The VM parameters are either those given as options or the current setting. The hooks agent
    // is put in front only when the parameters name no Java agent yet, so current parameters
    // "-Xmx512m" with agent A become "A -Xmx512m". The setting is written only when parameters
    // were given or the agent was added.
    std::string params = o.haveVmParams ? o.vmParams : VmParamsSetting::current();
    bool changeParams = o.haveVmParams;
    if (o.hooksAgent && !namesJavaAgent(params)) {
        std::string agent = hooksAgentOption();
        if (!agent.empty()) {
            params = agent + (params.empty() ? "" : " ") + params;
            changeParams = true;
            say("the VM parameters get the recording hooks: " + agent);
        }
    }
    if (changeParams && !vmParams.set(params, error)) {
        std::fprintf(stderr, "mivhost record: %s\n", error.c_str());
        return kExitFailure;
    }
    g_wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    Session s(api, boxes);

    say("recording into " + outputDir);
    // The plug-in is called in the host's order: initialize, the vuser type, the progress
    // callback, then the options. The results of the first three are not checked.
    api.initialize();
    if (!o.vuserType.empty()) api.setVuserType(o.vuserType.c_str());
    api.registerProgress(&onProgress, 0);
    // setOption takes a void*, so it gets the writable buffer of outputDir, which stays alive for
    // the whole run.
    bool ok = s.step("Inspector_SetOption(OPT_OUTPUT_DIR)", api.setOption(OPT_OUTPUT_DIR, &outputDir[0]));
    if (ok && !o.scriptConfigFile.empty()) {
        std::string file = win::fullPath(o.scriptConfigFile);
        ok = s.step("Inspector_SetOption(OPT_SCRIPT_CONFIG_FILE)", api.setOption(OPT_SCRIPT_CONFIG_FILE, &file[0]));
    }
    // The structure points into the strings of `o`, which outlive every use here. const_cast is
    // needed because its fields are plain char*.
    StartRecInfo record = {};
    record.application = const_cast<char *>(o.application.c_str());
    record.workingDir = const_cast<char *>(o.workingDir.c_str());
    record.url = const_cast<char *>(o.url.c_str());
    record.parameters = const_cast<char *>(o.parameters.c_str());
    record.vuserKind = VuserJava;
    record.autType = o.autType;
    // The && skips later options once one has been refused, and the refusal is printed only once.
    ok = ok && s.step("Inspector_SetOption(OPT_START_REC_INFO)", api.setOption(OPT_START_REC_INFO, &record));
    ok = ok && s.step("Inspector_SetOption(OPT_LOG_NAME): the log server", api.setOption(OPT_LOG_NAME, &o.logName[0]));
    // A refusal before recording starts only shuts the plug-in down. Nothing was started, so there
    // is nothing to stop or end.
    if (!ok) {
        api.shutdown();
        return kExitRefused;
    }
    say("the log server runs; starting the recording");
    // A failed start is still followed by stopRecord and shutdown. Then, unless the application is
    // to be kept, the Windows processes that this run started are ended; with id 0 no VM is looked
    // for.
    if (!s.step("Inspector_StartRecord", api.startRecord())) {
        api.stopRecord();
        boxes.printNew();
        api.shutdown();
        if (!o.keepApplication) endApplication(0, false);
        say("the recording did not start; what it prepared is undone");
        return kExitRefused;
    }
    say("recording; " + std::string(o.stopOn == StopOn::Enter ? "an empty line stops it"
                                                               : "it stops when the application ends"));
    s.marker(1, o.section);
    // The returned VM id may be 0 when the hooks never named the process. endApplication then ends
    // only the Windows descendants.
    unsigned long vmProcess = recordUntilStop(s, o, outputDir);

    // Only when Session saw an accepted section begin is a marker written again with that
    // section's text.
    if (!s.section().empty()) s.marker(2, s.section());
    // Refusals from here on are printed but leave the exit code at success, so the files already
    // generated are still listed.
    s.step("Inspector_StopRecord", api.stopRecord());
    say("stopped after " + std::to_string(g_items.load()) + " recorded items; generating the script");
    s.step("Inspector_CodeGen", api.codeGen());
    listScriptFiles(api, outputDir);
    if (o.printScript) printFile(outputDir + "Actions.java");
    // The callback is replaced with null before shutdown, so onProgress is no longer the
    // registered callback once the plug-in shuts down.
    api.registerProgress(nullptr, 0);
    api.shutdown();
    boxes.printNew();
    // ownEnd is true only when the stop condition was the application's own exit, so only then
    // does the VM get its grace time.
    if (!o.keepApplication) endApplication(vmProcess, o.stopOn == StopOn::ApplicationExit);
    return kExitOk;
}

}  // namespace

Command recordCommand() { return {"record", kRecordSynopsis, "Records an application through the plug-in and generates its script.", kRecordDetails, run}; }

}  // namespace host
