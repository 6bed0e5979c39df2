#pragma once
// Random (F8): new values for the controls of the current page, drawn from a generator that
// the caller owns, so that a seed (or a scripted source) makes the result repeatable.
#include <cstdint>
#include <random>

#include "document/Document.h"

namespace varnox {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;
    // Random in 0..n - 1: the next value modulo n; 0 when n <= 0.
    int Below(int64_t n);
};

// The program's generator: a Mersenne twister from a seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    uint32_t Next() override { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// The value part of Random, on the current page: faders, knobs and XY pads get a random
// position per channel, lists a random value of their range, buttons on or off (a plane
// button on, with a random cell), each radio group exactly one member on. Navigation buttons,
// sequencer command controls, one-state buttons, labels and other pages are left alone.
// Channel-selector plane buttons show the cell of the global channel. Every changed control is
// quantised and reassembled; nothing is sent or drawn.
void RandomizePageValues(Document& doc, RandomSource& random);

}  // namespace varnox
