// Assembly of Actions.java from a large recording, against the platform's
// file copy of the same section files in the same run; and the peak memory
// of the process after assembling 100,000 and then 1,000,000 code lines.
//
// bench_codegen [lines of the large recording]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codegen/codegen.h"
#include "core/state.h"

namespace {

using Clock = std::chrono::steady_clock;

// With 800,000 Actions items, splits fall at 3,000, 6,000, up to 798,000, so 266 splits and 267
// functions.
constexpr int kSplitEvery = 3000;
// The files that copySections copies; their copy time is the baseline for assembly.
const char *const kSectionFiles[] = {"imports.jc", "vars.jc", "code.jc", "callbacks.jc"};

// A fresh folder under the temporary folder; removed with its files.
class Folder {
public:
    explicit Folder(const char *name) {
        char base[MAX_PATH + 1];
        GetTempPathA(sizeof base, base);
        path_ = std::string(base) + name + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // Only these six files are deleted, and RemoveDirectoryA removes only an empty folder, so any
    // other file left behind keeps the folder.
    ~Folder() {
        for (const char *f : {"imports.jc", "vars.jc", "code.jc", "callbacks.jc", "Actions.java", "rec.asc"}) {
            DeleteFileA(file(f).c_str());
        }
        RemoveDirectoryA(path_.c_str());
    }
    std::string file(const char *name) const { return path_ + "\\" + name; }
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Writes a text file as the recording does ("\n" stored as "\r\n").
class TextFile {
public:
    // The 1 MB full buffer gathers writeRecording's many small puts into large writes; text mode
    // "w" stores each "\n" as "\r\n". If fopen fails, put does nothing.
    explicit TextFile(const std::string &path) : f_(std::fopen(path.c_str(), "w")) {
        if (f_) std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
    }
    ~TextFile() {
        if (f_) std::fclose(f_);
    }
    void put(const std::string &text) {
        if (f_) std::fputs(text.c_str(), f_);
    }

private:
    std::FILE *f_;
};

// code.jc of about `lines` lines of some 80 characters in three sections,
// split every 3,000 items as the handler does.
void writeRecording(const Folder &dir, long lines) {
    // Each temporary TextFile closes its file at the end of its own statement.
    TextFile(dir.file("imports.jc")).put("import qwapi.qw;\nimport java.util.ArrayList;\n");
    TextFile(dir.file("vars.jc")).put("ArrayList<String> items = new ArrayList<String>();\n");
    TextFile(dir.file("callbacks.jc"))
        .put("class Listener implements Runnable {\npublic void run() {\nqw.message(\"callback\");\n}\n}\n");
    TextFile code(dir.file("code.jc"));
    const struct {
        const char *section;
        const char *base;
        long share;  // tenths of the lines
    } sections[] = {{"vuser_init", "init", 1}, {"Actions", "action", 8}, {"vuser_end", "end", 1}};
    char line[160];
    long written = 0;
    for (const auto &s : sections) {
        code.put(std::string("::RECORDER::BEGIN::SECTION::") + s.section + "\n");
        long items = lines * s.share / 10;
        int part = 1;
        for (long i = 0; i < items; ++i) {
            // i > 0 keeps the first item from closing a function that has just begun; each later
            // multiple of 3,000 closes the current function by calling the next part and opens it,
            // e.g. item 3,000 of Actions writes "return action1();" and opens "public int
            // action1()".
            if (i > 0 && i % kSplitEvery == 0) {
                std::snprintf(line, sizeof line,
                              "return %s%d();\n}//end of %s\n\n\n// Public function : %s%d \n"
                              "public int %s%d() throws Throwable {\n",
                              s.base, part, s.base, s.base, part, s.base, part);
                code.put(line);
                ++part;
            }
            // written keeps counting across all three sections, so every item number is unique in
            // code.jc; %09ld pads it to nine digits and keeps each line near 80 characters.
            std::snprintf(line, sizeof line, "items.add(\"recorded value %09ld of the session\"); // recorded call %09ld\n",
                          written, written);
            code.put(line);
            ++written;
        }
        code.put(std::string("::RECORDER::END::SECTION::") + s.section + "\n");
    }
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double copySections(const Folder &from, const Folder &to) {
    auto start = Clock::now();
    // FALSE lets each round overwrite the previous round's copies, so every round copies the full
    // files.
    for (const char *f : kSectionFiles) CopyFileA(from.file(f).c_str(), to.file(f).c_str(), FALSE);
    return seconds(start);
}

double assemble(const Folder &dir) {
    // Assembly finds its folder through the shared plugin state; setting it falls outside the
    // timed part.
    pluginState().outputDir.assign((dir.path() + "\\").c_str());
    auto start = Clock::now();
    codegen::assembleScript();
    return seconds(start);
}

long long fileSize(const std::string &path) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
    // Joins the two 32-bit halves of the size; -1 when the attributes cannot be read.
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

struct Peak {
    double workingSetMb;
    double pagefileMb;
};

Peak peakMemory() {
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    // Peak counters never fall, so the later reading covers both the small and the large run.
    return {pmc.PeakWorkingSetSize / 1048576.0, pmc.PeakPagefileUsage / 1048576.0};
}

}  // namespace

int main(int argc, char **argv) {
    // Default 1,000,000 lines; the small run uses a tenth, 100,000 with the default.
    long large = argc > 1 ? std::atol(argv[1]) : 1000000;
    long small = large / 10;
    pluginState().logFileName = "rec.asc";

    // Peak memory: the smaller recording first, then the larger one.
    Peak peakSmall;
    {
        // The inner scope removes the small folder and its files before the large recording is
        // written; its peak is read before the large run can raise it.
        Folder dir("mivbench_s");
        writeRecording(dir, small);
        assemble(dir);
        peakSmall = peakMemory();
    }
    Folder dir("mivbench_l");
    Folder copy("mivbench_c");
    writeRecording(dir, large);
    double bestCopy = 1e9, bestAssembly = 1e9;
    // Copy and assembly alternate for seven rounds, and each keeps its minimum time.
    for (int round = 0; round < 7; ++round) {
        bestCopy = std::min(bestCopy, copySections(dir, copy));
        bestAssembly = std::min(bestAssembly, assemble(dir));
    }
    Peak peakLarge = peakMemory();

    // Actions.java here is the output of the last of the seven assemblies.
    std::printf("script assembly, %ld code lines (code.jc %.1f MB, Actions.java %.1f MB), best of 7\n", large,
                fileSize(dir.file("code.jc")) / 1048576.0, fileSize(dir.file("Actions.java")) / 1048576.0);
    std::printf("  file copy of the section files: %.3f s\n  assembly:                       %.3f s\n", bestCopy,
                bestAssembly);
    std::printf("  ratio assembly/copy: %.2f (one pass over the sections: a small multiple of the copy, up to 3)\n", bestAssembly / bestCopy);
    std::printf("peak memory of the process (working set / pagefile)\n");
    std::printf("  after %7ld lines: %.1f MB / %.1f MB\n", small, peakSmall.workingSetMb, peakSmall.pagefileMb);
    std::printf("  after %7ld lines: %.1f MB / %.1f MB\n", large, peakLarge.workingSetMb, peakLarge.pagefileMb);
    std::printf("  ratio %ld/%ld lines: %.2f / %.2f (memory does not grow with the recording: about 1)\n", large, small,
                peakLarge.workingSetMb / peakSmall.workingSetMb, peakLarge.pagefileMb / peakSmall.pagefileMb);
    // Clears the shared path before dir and copy are destroyed at return.
    pluginState().outputDir.reset();
    return 0;
}
