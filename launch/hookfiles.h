// The suite's hook description files (*.hooks of the classes folder),
// copied into the script as *.hooks.log.
#pragma once

// Copies every *.hooks file of the suite's classes folder into the output
// directory under its name followed by ".log", replacing older copies. What
// it finds and copies is printed on the standard output; a failed copy is a
// warning in the log (when logging).
void copyHookFiles();
