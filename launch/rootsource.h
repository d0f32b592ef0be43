// Where the start of a recording takes the suite's root folder from for the
// recording properties file: getQwRootDir, unless a test puts a source of
// its own (a suite without a root cannot be made otherwise, since its
// classes folder lies in the root).
#pragma once

using RootDirSource = char *(*)();

// Null: getQwRootDir again.
void setRootDirSource(RootDirSource source);
RootDirSource rootDirSource();
