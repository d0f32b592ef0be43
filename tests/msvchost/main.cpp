// msvchost.exe: a host built with the MSVC ABI (clang in MSVC mode, no
// run-time library). It imports mivjava.dll by the names such a host uses:
//   msvchost.exe layout      prints the border layouts as this compiler
//                            sees them (compared with layoutprobe.exe)
//   msvchost.exe record OUTPUT CLASSES HOOKCLIENT
//                            a whole listener recording into OUTPUT; the
//                            hooks are played by HOOKCLIENT, which reads
//                            jrecord.ini from the suite's CLASSES folder;
//                            then CQwBaseException through its MSVC names
// It prints one line per check and ends with 0 when all passed.
#include <windows.h>

#include "mivjava_version.h"
#include "plugin/exports.h"
#include "plugin/qwexception.h"
#include "tests/msvchost/layout.h"
#include "tests/msvchost/runtime.h"

using rt::check;
using rt::Text;

// The class's virtual table, imported as data.
extern "C" __declspec(dllimport) const void *const qwBaseTable[] __asm__("??_7CQwBaseException@@6B@");

namespace {

// Checked at compile time: the exported class adds no data. Each object therefore starts with its
// virtual table pointer, which operator delete below reads at offset 0.
static_assert(sizeof(CQwBaseException) == sizeof(void *), "an MSVC object of the class is its table pointer");

// ---- the listener recording ------------------------------------------

const int kProgressContext = 0x5150;
volatile long g_started = 0;         // "Recording Started..." with our context
volatile long g_items = 0;           // empty texts: recorded items
// Progress calls whose context is not kProgressContext. After the hooks ran it must still be zero.
volatile long g_wrongContext = 0;

// The counters are changed with sequentially consistent atomic adds and are declared volatile, so
// the main thread's checks see the current values. A null text counts only toward the context
// check.
int onProgress(int context, const char *text) {
    if (context != kProgressContext) __atomic_add_fetch(&g_wrongContext, 1, __ATOMIC_SEQ_CST);
    if (text && rt::same(text, "Recording Started...")) __atomic_add_fetch(&g_started, 1, __ATOMIC_SEQ_CST);
    if (text && !*text) __atomic_add_fetch(&g_items, 1, __ATOMIC_SEQ_CST);
    return 0;
}

// What the stand-in hooks send: three items for the script, one for the log.
const char kHookScript[] =
    "MULTI\tIMPORTS:import java.util.ArrayList;\\n\tVARS:ArrayList<String> seen = new ArrayList<>();\\n"
    "\tCODE:seen.add(\"recorded through an MSVC host\");\\n\n"
    "MULTI\tLOG:a log entry of the hooks\\n\n";

// Drives the DLL through its exports in the order a host uses: initialize, options, start,
// markers, stop, code generation, file queries, shutdown. Only then does it read the generated
// Actions.java. Each step reports through check and the run continues after a failure.
void record(const char *outputDir, const char *classesDir, const char *hookClient) {
    Text out(outputDir);
    // The output directory is handed over with a trailing backslash. Later paths are built by
    // appending file names to out directly, for example OUTPUT\Actions.java.
    out.append("\\");
    check(Inspector_Initialize() == 0, "Inspector_Initialize");
    int major = 0;
    char description[128] = "";
    check(Inspector_GetOption(INFO_MAJOR_VERSION, &major) == 0 && major == MIVJAVA_VERSION_MAJOR &&
              Inspector_GetOption(INFO_DESCRIPTION, description) == 0 && rt::same(description, MIVJAVA_DESCRIPTION),
          "Inspector_GetOption: major version and description");
    // Unlike the other calls, success here is checked as a return of 1.
    check(Inspector_SetVuserType("General-Java") == 1, "Inspector_SetVuserType");
    check(Inspector_RegisterProgressNotification(&onProgress, kProgressContext) == 0,
          "Inspector_RegisterProgressNotification");
    check(Inspector_SetOption(OPT_OUTPUT_DIR, out.data()) == 0, "OPT_OUTPUT_DIR");

    // A writable empty text shared by the fields that stay empty.
    char empty[] = "";
    StartRecInfo info = {};
    info.application = empty;
    info.workingDir = out.data();
    info.url = empty;
    info.parameters = empty;
    info.vuserKind = VuserJava;
    info.autType = AppListener;  // nothing is launched
    check(Inspector_SetOption(OPT_START_REC_INFO, &info) == 0, "OPT_START_REC_INFO (listener)");
    char logName[] = "msvchost";
    // The log is named msvchost, and later the extra file list must begin with msvchost.asc.
    check(Inspector_SetOption(OPT_LOG_NAME, logName) == 0, "OPT_LOG_NAME: the log server runs");
    check(Inspector_StartRecord() == 0, "Inspector_StartRecord");
    // Checked right after StartRecord returns, so the notification must already have arrived
    // during the call.
    check(g_started == 1, "the progress callback got \"Recording Started...\"");
    char section[] = "Actions";
    check(Inspector_WriteMarker(section, MarkerSectionBegin) == 0, "section begin: Actions");

    Text script(outputDir);
    script.append("\\hooks.txt");
    check(rt::writeFile(script.c_str(), kHookScript), "the hooks' messages written");
    Text command(hookClient);
    // Builds "HOOKCLIENT --ini CLASSES\jrecord.ini OUTPUT\hooks.txt". The hook client runs to its
    // end before the counters are checked.
    command.append(" --ini ").append(classesDir).append("\\jrecord.ini ").append(script);
    check(rt::run(command.c_str()) == 0, "the stand-in hooks reached the log server through jrecord.ini");
    // The first MULTI line carries IMPORTS, VARS and CODE, which give three empty texts. The LOG
    // line must add none.
    check(g_items == 3, "one empty progress text for each recorded item outside LOG");
    check(g_wrongContext == 0, "the progress callback always got its context");

    char transaction[] = "msvc";
    check(Inspector_WriteMarker(transaction, MarkerTransactionStart) == 0, "transaction start");
    check(Inspector_WriteMarker(transaction, MarkerTransactionEnd) == 0, "transaction end");
    check(Inspector_WriteMarker(section, MarkerSectionEnd) == 0, "section end: Actions");
    check(Inspector_StopRecord() == 0, "Inspector_StopRecord");
    check(Inspector_CodeGen() == 0, "Inspector_CodeGen");

    char name[260] = "";
    check(Inspector_GetFunctionFile("Actions", name) == 0 && rt::same(name, "Actions.java"),
          "Inspector_GetFunctionFile(Actions) is Actions.java");
    // A null buffer asks only for the size. The buffer then gets two extra zeroed bytes, so it is
    // terminated whatever the size includes. same compares up to the first terminator, so only the
    // first entry is checked.
    int size = Inspector_GetExtraFileList(nullptr);
    check(size > 0, "Inspector_GetExtraFileList gives the list's size");
    if (size > 0) {
        char *list = new char[size + 2]();
        check(Inspector_GetExtraFileList(list) == 0 && rt::same(list, "msvchost.asc"),
              "the extra files begin with the log msvchost.asc");
        delete[] list;
    }
    // Shutdown comes before Actions.java is read, so the check sees the file as the DLL left it.
    check(Inspector_Shutdown() == 0, "Inspector_Shutdown");

    Text actions, path(out.c_str());
    path.append("Actions.java");
    check(rt::readFile(path.c_str(), actions), "Actions.java written");
    check(actions.contains("import java.util.ArrayList;"), "the recorded import is in the script");
    check(actions.contains("ArrayList<String> seen = new ArrayList<>();"), "the recorded variable is in the script");
    check(actions.contains("seen.add(\"recorded through an MSVC host\");"), "the recorded code is in the script");
    check(actions.contains("qw.start_transaction(\"msvc\");") && actions.contains("qw.end_transaction(\"msvc\""),
          "the markers are in the script");
    check(!actions.contains("a log entry of the hooks"), "the log item stays out of the script");
}

// ---- CQwBaseException through its MSVC names -------------------------

int g_derivedDestructors = 0;
const void *g_tableAtDelete = nullptr;

// Derives in this host, under the MSVC ABI, from the class whose constructor, assignment,
// destructor and table live in the DLL.
class HostError : public CQwBaseException {
public:
    explicit HostError(const char *text) : text_(text) {}
    HostError(const HostError &other) = default;
    HostError &operator=(const HostError &other) = default;
    ~HostError() override { ++g_derivedDestructors; }
    // The base declares a non-const char * result, and the stored text is never written through
    // it.
    char *GetErrorText() override { return const_cast<char *>(text_); }

    // Sees the object after every destructor has run: the base's, in the
    // DLL, has put the class's own table back.
    static void operator delete(void *p) {
        g_tableAtDelete = *static_cast<const void *const *>(p);
        ::operator delete(p);
    }

private:
    const char *text_;
};

// The function in slot 0 of an MSVC table. It takes the object in the this register and a flags
// word, and returns the object.
typedef void *(__thiscall *DeletingDestructor)(void *self, unsigned flags);

void exception() {
    HostError first("first");
    check(rt::same(static_cast<char *>(first), "first"), "operator char* calls the derived GetErrorText (slot 1)");
    HostError copy(first);
    check(rt::same(static_cast<char *>(copy), "first"), "the copy constructor keeps the derived table");
    HostError second("second");
    CQwBaseException &base = second;
    // Calls the base's own assignment through the reference. It must return its left operand and
    // leave the derived table and text_ as they were, so second still reads "second".
    CQwBaseException &assigned = (base = first);
    check(&assigned == &base, "the assignment returns its object");
    check(rt::same(static_cast<char *>(second), "second"), "the base's assignment copies no table");
    // The defaulted derived assignment runs the base's assignment and then copies text_.
    second = first;
    check(rt::same(static_cast<char *>(second), "first"), "the derived assignment through the base's");

    // Deleting through the base pointer reaches the derived destructor through the table. It then
    // reaches the class's operator delete, which records the table the base destructor left
    // behind.
    CQwBaseException *p = new HostError("on the heap");
    check(rt::same(static_cast<char *>(*p), "on the heap"), "operator char* through the base pointer");
    delete p;
    check(g_derivedDestructors == 1, "delete through the base pointer ran the derived destructor");
    check(g_tableAtDelete == qwBaseTable, "and then the base destructor in the DLL");

    // A bare object of one pointer with no table. Slot 0 called with flags 0 must run the base
    // destructor on it, which stores the class's table, and must return the pointer without
    // freeing the stack memory.
    struct Raw {
        const void *table;
    } raw = {nullptr};
    void *result = reinterpret_cast<DeletingDestructor>(const_cast<void *>(qwBaseTable[0]))(&raw, 0);
    check(result == &raw && raw.table == qwBaseTable,
          "slot 0 of the class's table destroys without freeing when bit 0 is clear");
    check(qwBaseTable[1] != nullptr && qwBaseTable[1] != qwBaseTable[0], "slot 1 holds the pure GetErrorText");
}

// ---- the command line ------------------------------------------------

// Splits the command line at blanks (no quoting: the paths have no blanks).
int splitArguments(char *line, char **argv, int max) {
    // Fills argv with pointers into line, writing a terminator after each word, so line must
    // outlive argv. Words beyond max are dropped. For "msvchost.exe record a b c" it gives 5, with
    // argv[0] the program.
    int argc = 0;
    while (*line && argc < max) {
        while (*line == ' ' || *line == '\t') ++line;
        if (!*line) break;
        argv[argc++] = line;
        while (*line && *line != ' ' && *line != '\t') ++line;
        if (*line) *line++ = '\0';
    }
    return argc;
}

// Writes "name value" lines in the same form as layoutprobe.exe, so the two outputs can be
// compared as text.
void printLayoutLine(const char *name, unsigned value) {
    Text line(name);
    line.append(" ").appendNumber(static_cast<long>(value)).append("\n");
    rt::print(line.c_str());
}

}  // namespace

// The process entry point. There is no run-time library, so every path ends in ExitProcess: 0 when
// all checks passed or after layout, 1 after a failed check, 2 for a wrong command line.
extern "C" void msvchostMain() {
    // A copy of the command line, because splitArguments writes terminators into it.
    Text line(GetCommandLineA());
    char *argv[8] = {};
    int argc = splitArguments(line.data(), argv, 8);
    if (argc == 2 && rt::same(argv[1], "layout")) {
        borderLayout(&printLayoutLine);
        ExitProcess(0);
    }
    if (argc != 5 || !rt::same(argv[1], "record")) {
        rt::print("usage: msvchost.exe layout | msvchost.exe record OUTPUT CLASSES HOOKCLIENT\n");
        ExitProcess(2);
    }
    // The result is ignored, so an OUTPUT folder that already exists does not stop the run.
    CreateDirectoryA(argv[2], nullptr);
    record(argv[2], argv[3], argv[4]);
    exception();
    rt::print(rt::failures() == 0 ? "msvchost: every check passed\n" : "msvchost: some checks FAILED\n");
    ExitProcess(rt::failures() == 0 ? 0 : 1);
}
