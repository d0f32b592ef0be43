#include "sink/registry.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>


namespace {

struct Entry {
    std::string key;
    unsigned long count;
};

struct Registry {
    std::list<Entry> entries;  // insertion order
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    // An in-process lock: every message takes it, and a kernel mutex costs a
    // round trip to the kernel each time.
    std::mutex mutex;
};

Registry &registry() {
    static Registry r;
    return r;
}

// Holds the registry mutex for a scope; ok() tells whether it was taken.
class RegistryLock {
public:
    RegistryLock() : lock_(registry().mutex, std::try_to_lock) {
        if (!lock_.owns_lock()) lock_.lock();
    }
    bool ok() const { return lock_.owns_lock(); }

private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace

char *registerKey(const char *key) {
    RegistryLock lock;
    if (!lock.ok() || !key) return nullptr;
    Registry &r = registry();
    unsigned long count;
    auto found = r.index.find(key);
    if (found != r.index.end()) {
        count = ++found->second->count;
    } else {
        r.entries.push_back(Entry{key, 1});
        r.index.emplace(key, std::prev(r.entries.end()));
        count = 1;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%lu", count);
    return _strdup(text);
}

bool isFirstOccurrence(const char *text, const char *section) {
    // The key is kept whole, whatever its length.
    std::string key = std::string(section ? section : "") + "_" + (text ? text : "");
    char *count = registerKey(key.c_str());
    if (!count) return true;
    bool first = std::strcmp(count, "1") == 0;
    std::free(count);
    return first;
}

// A reset may come while an earlier server still delivers messages, so it
// takes the registry mutex like every other access.
void resetRegistry() {
    RegistryLock lock;
    Registry &r = registry();
    r.index.clear();
    r.entries.clear();
}

void dropSectionKeys(const char *section) {
    RegistryLock lock;
    Registry &r = registry();
    std::string prefix = std::string(section ? section : "") + "_";
    for (auto it = r.entries.begin(); it != r.entries.end();) {
        if (it->key.compare(0, prefix.size(), prefix) == 0) {
            r.index.erase(it->key);
            it = r.entries.erase(it);
        } else {
            ++it;
        }
    }
}

size_t registrySize() {
    RegistryLock lock;
    return registry().entries.size();
}
