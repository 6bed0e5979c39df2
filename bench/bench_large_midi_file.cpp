// Writes the 1,000,000-event MIDI file of the listing benchmarks to the given path, so that
// bench/run can time whole programs on it.
#include <cstdio>
#include <fstream>
#include <vector>

#include "BenchSupport.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_large_midi_file PATH\n");
        return 2;
    }
    const std::vector<std::uint8_t> file = varnox::bench::LargeMidiFile(1000000);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
