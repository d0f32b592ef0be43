// Growth of the uniqueness registry: time for 100,000 distinct keys against
// 10,000 (a linear list would take about 100 times as long), and the memory
// that the registry commits for each byte of its keys.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "sink/registry.h"

namespace {

// Seconds to register n distinct keys, then look each up once more.
double fill(int n) {
    resetRegistry();
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < n; ++i) {
            std::string text = "import com.example.pkg" + std::to_string(i % 97) + ".Class" + std::to_string(i) + ";\n";
            isFirstOccurrence(text.c_str(), "IMPORTS");
        }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    resetRegistry();
    return s;
}

// The process's committed private memory, summed over its address space
// (Wine's process counters do not follow the heap).
double committed() {
    double total = 0;
    MEMORY_BASIC_INFORMATION m;
    for (char *p = nullptr; VirtualQuery(p, &m, sizeof m) == sizeof m; p = static_cast<char *>(m.BaseAddress) + m.RegionSize) {
        if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += static_cast<double>(m.RegionSize);
        if (static_cast<char *>(m.BaseAddress) + m.RegionSize < p) break;
    }
    return total;
}

// Committed bytes per byte of key text, for 20,000 distinct UNIQUE keys of
// 4 KB each (80 MB of keys, under a bound raised for the run).
double bytesPerKeyByte() {
    resetRegistry();
    setRegistryLimit(size_t(1) << 30);
    const size_t keys = 20000, length = 4096;
    double before = committed();
    unsigned long count = 0;
    for (size_t i = 0; i < keys; ++i) {
        std::string key = std::to_string(i) + std::string(length - std::to_string(i).size(), 'k');
        registerKey(key, &count);
    }
    double grown = committed() - before;
    resetRegistry();
    setRegistryLimit(kDefaultRegistryLimit);
    return grown / static_cast<double>(keys * length);
}

}  // namespace

int main() {
    fill(1000);  // warm-up
    double small = fill(10000);
    double large = fill(100000);
    std::printf("uniqueness registry, distinct keys registered and looked up again\n");
    std::printf("   10,000 keys: %.4f s\n  100,000 keys: %.4f s\n", small, large);
    std::printf("  ratio 100,000/10,000: %.1f (constant time per key: about 10, up to 15; a linear list gives about 100)\n", large / small);
    std::printf("  committed bytes per byte of key (20,000 keys of 4 KB): %.2f (each key held once: about 1)\n",
                bytesPerKeyByte());
    return 0;
}
