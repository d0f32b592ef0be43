// Growth of the uniqueness registry: time for 100,000 distinct keys against
// 10,000 (a linear list would take about 100 times as long).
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

}  // namespace

int main() {
    fill(1000);  // warm-up
    double small = fill(10000);
    double large = fill(100000);
    std::printf("uniqueness registry, distinct keys registered and looked up again\n");
    std::printf("   10,000 keys: %.4f s\n  100,000 keys: %.4f s\n", small, large);
    std::printf("  ratio 100,000/10,000: %.1f (goal <= 15; a linear list gives about 100)\n", large / small);
    return 0;
}
