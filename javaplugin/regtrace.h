// Registry keys that a write creates, taken away again by the restoration
// when they are still empty.
#pragma once
#include <windows.h>

#include <string>

// The outermost level of `key` under `root` that does not exist yet (the
// key path up to that level); empty when the whole key exists.
std::string firstMissingLevel(HKEY root, const std::string &key);

// Deletes `key` and then its parents, innermost first, down to and
// including `firstMissing`, each only while it holds no value and no
// subkey. Nothing when `firstMissing` is empty.
void removeCreatedLevels(HKEY root, const std::string &key, const std::string &firstMissing);
