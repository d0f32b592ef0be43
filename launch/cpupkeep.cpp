/*
 * Merges new class-path entries into the user's list. Each of the four lists is split by the
 * suite's parsePath into entries the EntryList owns. An entry of the current variable is appended
 * only when no earlier source holds it.
 */
#include "launch/cpupkeep.h"

#include <cstdlib>
#include <vector>

#include "companion/jvenvkit.h"

namespace {

// The entries of a ";"-separated list, owned by the object.
class EntryList {
public:
    explicit EntryList(const std::string &text) {
        // A text with k semicolons has at most k+1 entries; for example, "a;b;" is sized for 3.
        // This way parsePath always gets the room it needs.
        size_t most = 1;
        for (char c : text) most += c == ';';
        entries_.assign(most, nullptr);
        count_ = parsePath(text.c_str(), entries_.data(), static_cast<int>(most));
    }
    ~EntryList() {
        // Only the first count_ slots were filled by parsePath, so only those are freed.
        for (int i = 0; i < count_; ++i) std::free(entries_[i]);
    }
    EntryList(const EntryList &) = delete;
    EntryList &operator=(const EntryList &) = delete;

    int count() const { return count_; }
    const char *at(int i) const { return entries_[i]; }
    // Whether one of the first `upto` entries (all: -1) names the same place.
    bool holds(const char *entry, int upto = -1) const {
        int n = upto < 0 || upto > count_ ? count_ : upto;
        return indexOf(entry, const_cast<char **>(entries_.data()), n) >= 0;
    }

private:
    std::vector<char *> entries_;
    int count_ = 0;
};

}  // namespace

std::string upkeepClassPathList(const std::string &list, const std::string &unused, const std::string &current,
                                const std::string &previous) {
    if (current == previous) return list;
    EntryList known(list), kept(unused), now(current), before(previous);
    std::string result = list;
    for (int i = 0; i < now.count(); ++i) {
        const char *entry = now.at(i);
        // now.holds(entry, i) looks only at the entries before position i. A duplicate inside the
        // current value is therefore added once.
        if (now.holds(entry, i) || before.holds(entry) || known.holds(entry) || kept.holds(entry)) continue;
        if (!result.empty() && result.back() != ';') result += ';';
        result += entry;
        result += ';';
    }
    return result;
}
