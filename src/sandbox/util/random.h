#pragma once

#include "sandbox/util/encoding.h"

#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sandbox {

/// The source of the sandbox's draws, drops and ids. A seed fixes all of them.
class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed) : isSeeded(seed.has_value()) {
        if (seed) {
            generator.seed(*seed);
            return;
        }
        std::random_device device;
        std::seed_seq entropy{device(), device(), device(), device(), device(), device()};
        generator.seed(entropy);
    }

    /// Both ends included.
    std::int64_t Between(std::int64_t least, std::int64_t most) {
        return most <= least ? least : least + std::int64_t(generator() % std::uint64_t(most - least + 1));
    }

    /// From 0 up to, and not including, 1.
    double Fraction() { return double(generator() >> 11) * 0x1p-53; }

    /// An index, as likely as its weight; nothing when no weight is positive.
    std::optional<std::size_t> Weighted(const std::vector<double>& weights) {
        double total = 0;
        std::optional<std::size_t> chosen;
        for (std::size_t index = 0; index < weights.size(); ++index) {
            if (weights[index] > 0) {
                total += weights[index];
                chosen = Fraction() * total < weights[index] ? index : chosen;
            }
        }
        return chosen;
    }

    /// A guest's account id, which is all that the guest signs in with. Unseeded, it comes from the system's source
    /// of secrets, not from the generator, whose state the ids that one client collects would give away, and with it
    /// the ids of the next guests.
    std::string Guid() {
        if (!isSeeded) {
            const std::string hex = RandomSecret();
            return fmt::format("{}-{}-4{}-a{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(13, 3),
                               hex.substr(17, 3), hex.substr(20, 12));
        }
        const std::uint64_t high = generator(), low = generator();
        return fmt::format("{:08x}-{:04x}-4{:03x}-a{:03x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                           low >> 52, low & 0xFFFF'FFFF'FFFF);
    }

private:
    bool isSeeded;
    std::mt19937_64 generator;
};

} // namespace sandbox
