// What a recording that ended without its stop (its host was ended) left in
// the support classes folder: jrecord.ini and jrecord.key. While a recording
// runs it holds a named mutex of that folder; the mutex goes with the
// process, so a folder whose files are there and whose mutex nobody holds
// was left by a recording that is gone.
#pragma once
#include <string>

// The mutex's name for a folder: its long form, any letter case, either
// slash, with or without a final slash, all name the same mutex.
std::string recordingClaimName(const std::string &folder);

// Claims the support classes folder of this recording (recording state);
// when no other recording holds it, deletes the files a gone recording left
// there and says so in the log; when another process holds it, says so in
// the log and deletes nothing. Claiming again the folder already held is a
// no-op.
void claimSupportClassesFolder();

// Ends the claim (the stop).
void releaseSupportClassesFolder();
