// The uniqueness registry: occurrence counts of keys, each key stored once,
// behind its own lock, with a bound on the memory that the keys take.
#pragma once
#include <cstddef>
#include <string>

// Result of counting one key.
enum class KeyCount { Counted, Full };

// Adds one to the key's count (a new key starts at 1) and gives the new
// count in *count. Full (and *count 0) when a new key would take the
// registry past its memory bound; the registry is then left as it was.
KeyCount registerKey(const std::string &key, unsigned long *count);
// Adds `times` (at least 1) to the key's count at once, as that many
// registerKey calls in a row would; *count gets the last of the new counts.
KeyCount registerKeyTimes(const std::string &key, unsigned long times, unsigned long *count);
// registerKey(section + "_" + text): true when the count is 1 or the
// registry is full (the text is then written again rather than lost);
// *full, when given, tells the latter.
bool isFirstOccurrence(const char *text, const char *section, bool *full = nullptr);
// Releases every entry.
void resetRegistry();
// Releases the entries whose key begins with section + "_".
void dropSectionKeys(const char *section);
// Keys held, and the bytes counted against the bound.
size_t registrySize();
size_t registryBytes();

// The bound on the bytes of the keys and their bookkeeping (64 MiB unless
// set). Tests lower it.
constexpr size_t kDefaultRegistryLimit = size_t(64) << 20;
void setRegistryLimit(size_t bytes);
size_t registryLimit();
