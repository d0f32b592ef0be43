// The one reset of the plug-in's module-wide state that the fixtures share.
#pragma once

namespace testsupport {

// Puts the plug-in's module-wide state back as it is at load: stops a
// running log server; closes every section; empties the uniqueness registry
// (and its bound back to the default); forgets that a section has begun;
// the handler's method counters, last message time, build information and
// probe; the box shower; the recorder settings; the log level (Brief); both
// clocks (the system's); the whole plug-in state but the module it was
// loaded from; the recording state and the root folder's source; the Java
// Plug-in state, its file calls and userenv.dll; the start-recording page's
// state. Fixtures call it first in SetUp and last in TearDown, and set only
// what their tests need on top.
void resetPluginState();

}  // namespace testsupport
