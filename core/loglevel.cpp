/*
 * Keeps the level in one module-wide variable, Brief (1) until set.
 */
#include "core/loglevel.h"

namespace {
int g_level = 1;
}  // namespace

int getLogLevel() { return g_level; }
void setLogLevel(int level) { g_level = level; }
bool isLogOn() { return g_level != 0; }
