/*
 * Stores a root-folder source; while none is set, rootDirSource yields getQwRootDir.
 */
#include "launch/rootsource.h"

#include "companion/jvenvkit.h"

namespace {
RootDirSource g_source = nullptr;
}  // namespace

void setRootDirSource(RootDirSource source) { g_source = source; }

RootDirSource rootDirSource() { return g_source ? g_source : &getQwRootDir; }
