// Script generation: Actions.java from the section files, the site's sed
// pass, and the script's file lists.
#pragma once

#include <string>

#include "codegen/textio.h"

namespace codegen {

// Writes Actions.java into the output directory from imports.jc, code.jc,
// vars.jc and callbacks.jc; nothing without an output directory. "" when
// the script was written whole from whole sections, else why not. A
// script that could not be written whole is removed.
std::string assembleScript();

// The parts of the script, each reading its own section; the first
// section that cannot be read goes into *failure (a section file that is
// not there counts as empty).
void writeHeader(ScriptWriter &out);
void writeCodeSection(ScriptWriter &out, std::string *failure);
void writeCallbackSection(ScriptWriter &out, std::string *failure);
std::FILE *openReadSection(const char *section, std::string *failure);
void noteReadFailure(const PieceReader &in, const char *section, std::string *failure);

// Runs the suite's user.sed over Actions.java when the suite has one:
// 0 when the script was rewritten, kSedNotApplied when it was left as
// assembled, kScriptDamaged when the rewritten script could not replace it
// whole.
constexpr int kSedNotApplied = -1;
constexpr int kScriptDamaged = -2;
int postProcessScript();

// The extra files of the script: the size the list needs, and the list as
// names each followed by a terminator, closed by an empty name.
int extraFileListSize();
// Writes at most `capacity` bytes (no bound when capacity is 0 or less).
void fillExtraFileList(char *buffer, int capacity);

// What the host calls: the whole generation (0; -1 when Actions.java is
// not a whole script of the whole recording, with a log entry and, where
// the user must act, a message box), the file of a host section
// ("vuser_init", "Actions", "vuser_end") copied into `name` (0, or -1 for
// another section), and the extra file list (its size on the first call,
// then the list).
int generateScript();
int functionFile(const char *section, char *name);
int extraFileList(char *buffer);

}  // namespace codegen
