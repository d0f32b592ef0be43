// What the Java Plug-in configuration keeps between the preparation and the
// restoration (for as long as the library is loaded).
#pragma once
#include <string>

#include "core/state.h"

// Which family of the Java Plug-in the browser control belongs to.
enum PluginGeneration {
    PluginGenNone = -1,   // nothing prepared yet
    PluginGen11 = 1,      // Java Plug-in 1.1: hooks through _CLASSLOAD_HOOK
    PluginGen12 = 2,      // Java Plug-in 1.2
    PluginGen13Plus = 3,  // 1.3 and later
};

struct JavaPluginState {
    int generation = PluginGenNone;
    // The registry value "Java Runtime Parameters" as it was, agent tokens
    // removed; none when it was empty or absent.
    OptionalText savedRuntimeParams;
    // The registry step wrote the value: the restoration puts it back once.
    // Without it the restoration leaves the value alone.
    bool runtimeParamsChanged = false;
    // The value existed before the registry step (perhaps empty): an empty
    // one is written back empty rather than deleted.
    bool runtimeParamsExisted = false;
    // The outermost level of the value's key that the write created (empty:
    // the key was there): the restoration takes such levels away when empty.
    std::string runtimeKeyCreated;
    // Property files may carry edits of this preparation: the restoration
    // puts their backups back once.
    bool filesPrepared = false;
};

JavaPluginState &javaPluginState();
