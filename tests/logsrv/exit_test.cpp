// A process that exits while a log server runs, from whatever thread, ends:
// no destructor run at exit waits for a server thread.
#include "tests/logsrv/logsrv_fixture.h"

#include <windows.h>

#include "tests/support/testsupport.h"
#include "win/handle.h"

namespace logsrvtest {
namespace {

TEST(LogServerExit, ProcessEndsWhateverThreadExits) {
    const struct {
        const char *mode;
        bool anyCode;  // the runtime chooses the exit code
    } cases[] = {
        {"exit-in-callback", false},
        {"throw-in-callback", true},
        {"exit-from-thread", false},
        {"return-from-main", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        std::string command = "\"" + testsupport::exeDir() + "\\logsrv_probe.exe\" " + c.mode;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi;
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        win::Handle process(pi.hProcess), thread(pi.hThread);
        bool ended = WaitForSingleObject(process.get(), 20000) == WAIT_OBJECT_0;
        if (!ended) TerminateProcess(process.get(), 99);
        EXPECT_TRUE(ended) << "the process hung on its way out";
        DWORD code = 0;
        GetExitCodeProcess(process.get(), &code);
        if (ended && !c.anyCode) {
            EXPECT_EQ(code, 3u);
        }
    }
}

}  // namespace
}  // namespace logsrvtest
