// Runs files through one harness in the normal build and prints how long each
// took, to find the slow inputs of a regression folder or to measure a load:
//   xvfb-run -a build/fuzz/fuzz_replay figure_file fuzz/regressions/figure_file/*
#include "FuzzReaders.h"
#include "FuzzToolkit.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    const FuzzReader* reader = argc >= 3 ? FindFuzzReader(argv[1]) : nullptr;
    if (reader == nullptr) {
        std::fprintf(stderr, "usage: %s <reader> <file>...\nreaders:", argv[0]);
        for (const FuzzReader& known : kFuzzReaders)
            std::fprintf(stderr, " %s", known.folder);
        std::fprintf(stderr, "\n");
        return 2;
    }
    FuzzStartToolkit();
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto start = std::chrono::steady_clock::now();
        reader->entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%9.3f s %s\n", took.count(), argv[i]);
    }
    return 0;
}
