/* The few Win32 declarations that the MSVC-mode host uses, in place of the
   platform's headers (which this machine does not have). kernel32 functions
   are imported through mingw-w64's libkernel32.a. */
#ifndef MSVCHOST_WINDOWS_H
#define MSVCHOST_WINDOWS_H

/* INT_PTR, WPARAM and LPARAM are 32 bits wide here, which matches the pointer width of a 32-bit
   build only. */
typedef int BOOL;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef int INT_PTR;
typedef unsigned int WPARAM;
typedef long LPARAM;
typedef void *HANDLE;
typedef HANDLE HWND;
typedef HANDLE HMODULE;

/* kernel32 exports use stdcall, where the callee removes the arguments. Each declaration below
   must carry it or the stack would be unbalanced after the call. */
#define WINAPI __stdcall
#define CALLBACK __stdcall
/* The value CreateFileA returns on failure. The readFile and writeFile helpers compare against it. */
#define INVALID_HANDLE_VALUE ((HANDLE)(INT_PTR)-1)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define GENERIC_READ 0x80000000u
#define OPEN_EXISTING 3
#define FILE_SHARE_READ 1
#define INFINITE 0xFFFFFFFFu

/* Field order and types must match the system's layout. cb is set to this struct's size and the
   whole struct is passed to CreateProcessA. */
typedef struct STARTUPINFOA {
    DWORD cb;
    char *lpReserved, *lpDesktop, *lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
    unsigned short wShowWindow, cbReserved2;
    unsigned char *lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
} STARTUPINFOA;

/* Filled by CreateProcessA. rt::run closes both handles after the process ended. */
typedef struct PROCESS_INFORMATION {
    HANDLE hProcess, hThread;
    DWORD dwProcessId, dwThreadId;
} PROCESS_INFORMATION;

#ifdef __cplusplus
extern "C" {
#endif
/* Declared as imports, so each call goes through the import table that libkernel32.a provides. */
__declspec(dllimport) HANDLE WINAPI GetStdHandle(DWORD which);
__declspec(dllimport) BOOL WINAPI WriteFile(HANDLE file, const void *data, DWORD size, DWORD *written, void *overlapped);
__declspec(dllimport) BOOL WINAPI ReadFile(HANDLE file, void *data, DWORD size, DWORD *read, void *overlapped);
__declspec(dllimport) HANDLE WINAPI CreateFileA(const char *name, DWORD access, DWORD share, void *security,
                                                DWORD disposition, DWORD flags, HANDLE templateFile);
__declspec(dllimport) DWORD WINAPI GetFileSize(HANDLE file, DWORD *high);
__declspec(dllimport) BOOL WINAPI CloseHandle(HANDLE handle);
__declspec(dllimport) DWORD WINAPI GetModuleFileNameA(HMODULE module, char *name, DWORD size);
__declspec(dllimport) BOOL WINAPI CreateDirectoryA(const char *name, void *security);
__declspec(dllimport) BOOL WINAPI CreateProcessA(const char *application, char *commandLine, void *processSecurity,
                                                 void *threadSecurity, BOOL inherit, DWORD flags, void *environment,
                                                 const char *directory, STARTUPINFOA *startup,
                                                 PROCESS_INFORMATION *info);
__declspec(dllimport) DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);
__declspec(dllimport) BOOL WINAPI GetExitCodeProcess(HANDLE process, DWORD *code);
__declspec(dllimport) HANDLE WINAPI GetProcessHeap(void);
/* The size is an unsigned long, and operator new passes its size_t through. */
__declspec(dllimport) void *WINAPI HeapAlloc(HANDLE heap, DWORD flags, unsigned long size);
__declspec(dllimport) BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, void *memory);
__declspec(dllimport) void WINAPI Sleep(DWORD milliseconds);
/* Marked noreturn, so _purecall and operator new need no code after calling it. */
__declspec(dllimport) __declspec(noreturn) void WINAPI ExitProcess(UINT code);
__declspec(dllimport) char *WINAPI GetCommandLineA(void);
#ifdef __cplusplus
}
#endif

#endif
