// What the recording's sections lost, told to the user and the host.
#pragma once
#include <string>

// The sections a recording writes (IMPORTS, VARS, CODE, LOG, CALLBACK):
// what each lost since the log name opened them, one line each ("" when
// nothing was lost).
std::string recordedSectionsLoss();

// Closes the recording's sections in the order IMPORTS, VARS, CODE, LOG,
// CALLBACK. When one of them lost writes (a full disk, a folder that became
// read-only): an entry in the log before it closes, a message box, and -1;
// else 0.
int closeRecordedSections();
