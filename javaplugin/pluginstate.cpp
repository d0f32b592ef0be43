/*
 * A single state, built on first use and shared by every caller.
 */
#include "javaplugin/pluginstate.h"

JavaPluginState &javaPluginState() {
    static JavaPluginState state;
    return state;
}
