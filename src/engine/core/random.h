#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <deque>

namespace engine {

/// A seedable sequence of random numbers that is the same on every machine.
class RandomStream {
public:
    RandomStream() : state(SecureBits()) {}
    explicit RandomStream(uint64_t seed) : state(seed) {}

    static uint64_t SecureBits();

    uint64_t NextBits();
    /// From 0 to 1, both included.
    float Value();
    /// Both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// The top is excluded; equal bounds give that bound.
    int Range(int min, int max);
    Vector3 OnUnitSphere();

    /// The next draws use these values, each from 0 to 1 across the range asked for, before the sequence goes on.
    void Script(std::deque<float> values) { script = std::move(values); }

private:
    uint64_t state;
    std::deque<float> script;
};

/// The generator of the game's rules: a seed and the inputs fix a whole battle.
class Random {
public:
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    /// A valid index of a list of that size.
    static size_t Index(size_t count) { return size_t(Range(0, int(count))); }

    /// Seeds both streams.
    static void Seed(uint64_t seed);
    static void Script(std::deque<float> values) { Stream().Script(std::move(values)); }

    static RandomStream& Stream();
    /// For sound and particles, whose draws must not shift the rules' sequence.
    static RandomStream& Cosmetic();
};

} // namespace engine
