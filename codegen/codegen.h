// Script generation: Actions.java from the section files, the site's sed
// pass, and the script's file lists.
#pragma once

#include "codegen/textio.h"

namespace codegen {

// Writes Actions.java into the output directory from imports.jc, code.jc,
// vars.jc and callbacks.jc; nothing without an output directory.
void assembleScript();

// The parts of the script, each reading its own section.
void writeHeader(ScriptWriter &out);
void writeCodeSection(ScriptWriter &out);
void writeCallbackSection(ScriptWriter &out);

// Runs the suite's user.sed over Actions.java when the suite has one:
// 0 when the script was rewritten, -1 otherwise.
int postProcessScript();

// The extra files of the script: the size the list needs, and the list as
// names each followed by a terminator, closed by an empty name.
int extraFileListSize();
// Writes at most `capacity` bytes (no bound when capacity is 0 or less).
void fillExtraFileList(char *buffer, int capacity);

// What the host calls: the whole generation (0), the file of a host section
// ("vuser_init", "Actions", "vuser_end") copied into `name` (0, or -1 for
// another section), and the extra file list (its size on the first call,
// then the list).
int generateScript();
int functionFile(const char *section, char *name);
int extraFileList(char *buffer);

}  // namespace codegen
