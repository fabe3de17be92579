/*
 * Draws numbers from a 64-bit state that advances by a fixed step and is then scrambled, so a seed
 * fixes the whole sequence. Scripted floats are used up first and leave the state untouched, so
 * the sequence later goes on from where it stood. Rules and cosmetics draw from separate streams
 * that are seeded together.
 */
#include "engine/core/random.h"

#include "engine/core/crypto.h"
#include "engine/core/service.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

struct RandomStreams {
    RandomStream rules;
    RandomStream cosmetic;
};

} // namespace

uint64_t RandomStream::SecureBits() {
    uint64_t bits = 0;
    std::memcpy(&bits, SecureRandomBytes(sizeof bits).data(), sizeof bits);
    return bits;
}

// SplitMix64.
uint64_t RandomStream::NextBits() {
    uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float RandomStream::Value() {
    if (script.empty())
        return float(NextBits() >> 40) / float((1 << 24) - 1);
    const float value = script.front();
    script.pop_front();
    return value;
}

// Equal bounds return early, drawing nothing and avoiding a modulo by zero. With min above max it
// counts down: Range(5, 2) gives 5, 4 or 3. A scripted 0.5 in Range(0, 4) gives 2, and a scripted
// 1 would give 4, so it is clamped to 3.
int RandomStream::Range(int min, int max) {
    if (min == max)
        return min;
    const int64_t count = std::abs(int64_t{max} - min);
    const int64_t offset = script.empty() ? int64_t(NextBits() % uint64_t(count))
                                          : Clamp(ToInt64(double(Value()) * double(count)), 0, count - 1);
    return int(min < max ? min + offset : min - offset);
}

Vector3 RandomStream::OnUnitSphere() {
    // The angle is drawn before the height, so a script must list them in that order. A height
    // drawn evenly spreads the points evenly over the sphere's surface.
    const float angle = Range(0.0f, 2 * PI);
    const float height = Range(-1.0f, 1.0f);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

void Random::Seed(uint64_t seed) {
    Service<RandomStreams>() = {RandomStream(seed), RandomStream(~seed)};
}
RandomStream& Random::Stream() {
    return Service<RandomStreams>().rules;
}
RandomStream& Random::Cosmetic() {
    return Service<RandomStreams>().cosmetic;
}

} // namespace engine
