// The uniqueness registry: keys in insertion order with their occurrence
// counts, indexed for lookup, behind its own registry mutex.
#pragma once
#include <cstddef>

// Adds one to the key's count (a new key starts at 1) and yields the new
// count as an owned decimal text (release with free), or null when the
// registry mutex cannot be taken.
char *registerKey(const char *key);
// registerKey(section + "_" + text): true when the count is 1 or the
// registry failed.
bool isFirstOccurrence(const char *text, const char *section);
// Releases every entry.
void resetRegistry();
// Releases the entries whose key begins with section + "_".
void dropSectionKeys(const char *section);
// Keys in insertion order (for checks).
size_t registrySize();
