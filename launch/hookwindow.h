// The hidden window of hook-library mode, handed to the application
// launcher (class HookJVMWnd, title "Hook JVM Window", never shown).
#pragma once

// Registers the class (null instance) and creates the window into
// hookWindow of the recording state. 1 when it exists; 0 when the class or
// the window cannot be made (a line in the log; a class registered by an
// earlier start without a stop makes the registration fail).
int createInspectorWindow();

// Stop of a recording: destroys the window, clears hookWindow and
// unregisters the class; nothing when there is no window.
void destroyHookWindow();
