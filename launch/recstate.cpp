/*
 * One function-local static record, built on first use and shared by every caller.
 */
#include "launch/recstate.h"

RecordingState &recordingState() {
    static RecordingState state;
    return state;
}
