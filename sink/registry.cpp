#include "sink/registry.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// What an entry costs beside its key's characters: the hash node, the
// string object and the allocator's rounding, taken generously.
constexpr size_t kEntryOverhead = 64;

struct Registry {
    // Each key is held once, as the map's own key. The lock is an
    // in-process mutex: every recorded import, variable and callback takes it.
    std::unordered_map<std::string, unsigned long> counts;
    size_t bytes = 0;
    size_t limit = kDefaultRegistryLimit;
    std::mutex mutex;
};

Registry &registry() {
    static Registry r;
    return r;
}

size_t costOf(const std::string &key) { return key.size() + kEntryOverhead; }

}  // namespace

KeyCount registerKey(const std::string &key, unsigned long *count) { return registerKeyTimes(key, 1, count); }

KeyCount registerKeyTimes(const std::string &key, unsigned long times, unsigned long *count) {
    if (times == 0) times = 1;
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.counts.find(key);
    if (found != r.counts.end()) {
        *count = found->second += times;
        return KeyCount::Counted;
    }
    size_t cost = costOf(key);
    if (cost > r.limit || r.bytes > r.limit - cost) {
        *count = 0;
        return KeyCount::Full;
    }
    r.counts.emplace(key, times);  // may throw bad_alloc: nothing counted then
    r.bytes += cost;
    *count = times;
    return KeyCount::Counted;
}

bool isFirstOccurrence(const char *text, const char *section, bool *full) {
    // The key is kept whole, whatever its length.
    std::string key = std::string(section ? section : "") + "_" + (text ? text : "");
    unsigned long count = 0;
    bool isFull = registerKey(key, &count) == KeyCount::Full;
    if (full) *full = isFull;
    return isFull || count == 1;
}

void resetRegistry() {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.counts.clear();
    r.counts.rehash(0);
    r.bytes = 0;
}

void dropSectionKeys(const char *section) {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::string prefix = std::string(section ? section : "") + "_";
    for (auto it = r.counts.begin(); it != r.counts.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            r.bytes -= costOf(it->first);
            it = r.counts.erase(it);
        } else {
            ++it;
        }
    }
}

size_t registrySize() {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.counts.size();
}

size_t registryBytes() {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.bytes;
}

void setRegistryLimit(size_t bytes) {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.limit = bytes;
}

size_t registryLimit() {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.limit;
}
