// The browser hook of Internet Explorer recordings: brshim registered as a
// COM server.
#pragma once

// Loads brshim and calls its DllRegisterServer. Its result when not
// negative, else 0; a library or function that is missing, or a negative
// result, is shown in a message box ("Error"). The library stays loaded.
int registerBrowserHook();
