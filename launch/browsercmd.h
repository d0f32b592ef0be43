// The command line of a browser or another executable (application types
// 2, 3 and 4). The Java VM of the browser's Java Plug-in is prepared
// separately (javaplugin/configure.h).
#pragma once

// Registers the browser hook for Internet Explorer (registerBrowserHook of
// the launch); its result is not used.
typedef int (*BrowserHookRegistration)();

// Sets launchCommandLine to "\"<application>\" <url>" (not expanded),
// appletUrl, the VM version text of the plug-in state ("Netscape",
// "IExplorer" or "Executable"), useSpawnHook for Netscape (it stays set),
// _CLASSLOAD_HOOK=jvmtap when jdkLevel is 0, and the output redirection for
// an executable. For Internet Explorer it calls registerHook (when given).
// Returns "netscape", "iexplorer", or null for another executable.
// appletUrl: for Netscape and Internet Explorer, the lower-cased text of the
// application after the first blank that follows the browser's name in it;
// else the url when it is not empty; else none.
const char *buildBrowserCommandLine(BrowserHookRegistration registerHook);
