// The markers the user places while recording (Inspector_WriteMarker).
#pragma once

// Writes the marker of `kind` (a MarkerKind) to CODE and the log; a comment
// `text` is changed in place (its line ends are overwritten). 0 for an
// accepted kind, -1 for any other.
int writeMarker(char *text, int kind);

// Tests: no section has begun, as at load (a section end is ignored again).
void forgetSectionBegunForTests();
