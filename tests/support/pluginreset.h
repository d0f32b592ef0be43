// The one reset of the plug-in's module-wide state that the fixtures share.
#pragma once

namespace testsupport {

// Puts back what tests change of a loaded plug-in, as it is at load: the
// handler's method counters, last message time and build information; the
// recorder settings; the log level (Brief); both clocks (the system's); the
// output directory and the VM version text. Fixtures call it first in SetUp
// and last in TearDown, and set only what their tests need on top.
void resetPluginState();

}  // namespace testsupport
